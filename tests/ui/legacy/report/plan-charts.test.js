import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project, planOf } from '../core/plan/fixture.js';
import { gantt, ganttChunks, kurvaSvg, barsSvg } from '../../../../ui/legacy/report/plan-charts.js';
import { tsSvg } from '../../../../ui/legacy/report/time-schedule.js';
import { jadwalBody, kurvaBody, planHooks } from '../../../../ui/legacy/report/sec-plan.js';

const EVIL = 'Galian <script>alert(1)</script> & "tanah"';

function sample(n = 3, jd = {}) {
  const rows = Array.from({ length: n }, (_, i) => [i ? `Galian ${i}` : EVIL, 'P1', 6]);
  return planOf(project([['Pekerjaan Tanah', rows]], jd));
}

test('charts and sections escape record texts', () => {
  const { est, p } = sample(3, { tm: '2026-03-02' });
  const out = [gantt(p, p.it), kurvaSvg(est, p).svg, ...tsSvg(est, p), jadwalBody({ plan: p }), kurvaBody({ est, plan: p, set: {} })].join('');
  assert.ok(!out.includes('<script>'));
  assert.ok(out.includes('Galian &lt;script&gt;alert(1)&lt;/script&gt; &amp;'));
  assert.equal(barsSvg([1], '<b>').includes('<b>'), false);
});

test('Gantt: bars from the start of the first day to the end of the last, 30 items per block, cut labels', () => {
  const { p } = planOf(project([['Pekerjaan Tanah', Array.from({ length: 31 }, (_, i) => [`${'Pekerjaan galian tanah biasa sedalam satu meter'} ${i}`, 'P1', 6])]]));
  const chunks = ganttChunks(p);
  assert.equal(chunks.length, 2);
  assert.equal((chunks[1].match(/class="gt-bar"/g) || []).length, 1);
  const label = 'I.1 Pekerjaan galian tanah biasa sedalam satu meter 0';
  assert.ok(chunks[0].includes(`>${label.slice(0, 43)}…<`));
  const bar = /<rect class="gt-bar" x="([\d.]+)" y="[\d.]+" width="([\d.]+)"/.exec(gantt(p, p.it.slice(0, 1)));
  const cw = (760 - 250 - 6) / p.W;
  assert.ok(Math.abs(Number(bar[1]) - 250) < 0.1);
  assert.ok(Math.abs(Number(bar[2]) - cw) < 0.1, 'six work days are one week');
});

test('time schedule: pages by orientation, ticks every 10 % across pages, footer and realisation on the last page', () => {
  const { est, p } = sample(50);
  const portrait = tsSvg(est, p, null, {});
  assert.equal(portrait.length, 2);
  for (const [i, svg] of portrait.entries()) {
    const ticks = [...svg.matchAll(/>(\d+)%</g)].map((m) => Number(m[1]));
    assert.ok(ticks.length > 0 && ticks.every((t) => t % 10 === 0), `page ${i + 1}: ${ticks}`);
  }
  assert.ok(!portrait[0].includes('Bobot rencana per minggu (%)'));
  assert.ok(portrait[1].includes('Bobot rencana kumulatif (%)'));
  assert.ok(!portrait[1].includes('Deviasi (%)'));
  assert.equal(tsSvg(est, p, null, { ori: 'l' }).length, 2);
  const one = sample(3);
  const single = tsSvg(one.est, one.p, [10, 50], {});
  assert.equal(single.length, 1);
  assert.deepEqual([...single[0].matchAll(/>(\d+)%</g)].map((m) => Number(m[1])), [0, 25, 50, 75, 100]);
  assert.ok(single[0].includes('Deviasi (%)') && single[0].includes('stroke-dasharray="6 4"'));
});

test('S-curve section: thresholds with week end dates, the check mark, realisation from the hook', () => {
  const { est, p } = sample(2, { tm: '2026-03-02' });
  planHooks.real = () => [40, 90];
  try {
    const html = kurvaBody({ est, plan: p, set: {} });
    // 9 work days from Monday 2 March: 75 % in the first week (ending 8 March), 100 % in the second.
    assert.match(html, /Bobot rencana 25% \/ 50% \/ 75%<\/td><td>minggu ke-1 \(8 Mar 2026\) \/ minggu ke-1 \(8 Mar 2026\) \/ minggu ke-1 \(8 Mar 2026\)/);
    assert.match(html, /Bobot rencana 100%<\/td><td>minggu ke-2 \(15 Mar 2026\)/);
    assert.match(html, /data-kc="100.00"/);
    assert.match(html, /<td class="n neg">-10.00<\/td>/);
    assert.match(html, /Mulai – selesai<\/td><td>2 Maret 2026 s.d. 11 Maret 2026/);
  } finally {
    planHooks.real = null;
  }
});
