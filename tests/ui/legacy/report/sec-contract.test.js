import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project, planOf } from '../core/plan/fixture.js';
import { calc } from '../../../../ui/legacy/core/estimate/calc.js';
import { revAdd, revKontrak } from '../../../../ui/legacy/core/contract/revisions.js';
import { terCalc } from '../../../../ui/legacy/core/contract/terms.js';
import { revcBody, ccoBody, ttd3, PICK_TWO, NO_CONTRACT } from '../../../../ui/legacy/report/sec-rev.js';
import { terBody } from '../../../../ui/legacy/report/sec-ter.js';
import { esc } from '../../../../ui/legacy/view/esc.js';
import { cashSvg } from '../../../../ui/legacy/report/cash-chart.js';

const rcOf = (ctx, withPlan = true) => {
  const { est, p } = planOf(ctx);
  return { ctx, est, plan: withPlan ? p : null, set: ctx.rec.set };
};
const BAD = /NaN|Infinity|undefined/;

test('comparison and change order: outside text escaped, changed rows marked, the 10 % warning', () => {
  const ctx = project([['Tanah <i>x</i>', [['Galian <b>A</b>', 'P1', 10], ['Urugan', 'P1', 5]]]]);
  ctx.rec.set.ppn = 11;
  assert.ok(ccoBody(rcOf(ctx)).includes(esc(NO_CONTRACT)));
  const { rev } = revAdd(ctx, calc(ctx), '<script>');
  revKontrak(ctx, rev.id);
  ctx.rec.rab[0].v = 12;
  const rc = rcOf(ctx);
  const revc = revcBody({ ...rc, set: { ...rc.set, rva: rev.id } });
  assert.ok(!revc.includes('<b>A</b>') && !revc.includes('<script>') && !revc.includes('<i>x'));
  assert.match(revc, /Galian &lt;b&gt;A&lt;\/b&gt;/);
  assert.equal((revc.match(/class="chg"/g) || []).length, 1);
  assert.match(revc, /\+\d/);
  const cco = ccoBody(rc);
  assert.match(cco, /Pekerjaan tambah 13,33% melebihi batas 10%/);
  assert.doesNotMatch(cco, BAD);
  ctx.rec.set.cco1 = 1;
  assert.equal((ccoBody(rc).match(/<tr class="chg">/g) || []).length, 1);
  assert.equal(revcBody({ ...rc, set: { rva: "gone" } }), `<p class="mut">${esc(PICK_TWO)}</p>`);
});

test('a contract of zero: dashes for the shares, never NaN', () => {
  const ctx = project([['Tanah', [['Galian', 'NOL', 0]]]]);
  revKontrak(ctx, revAdd(ctx, calc(ctx), '').rev.id);
  ctx.rec.rab[0].v = 3;
  const rc = rcOf(ctx);
  const out = ccoBody(rc) + revcBody({ ...rc, set: {} });
  assert.doesNotMatch(out, BAD);
  assert.match(out, /Pekerjaan tambah - melebihi/);
});

test('signature block: names escaped and underlined, dotted when empty', () => {
  const s = ttd3([['Penyedia jasa,', 'A & B', 'PT <X>'], ['Pengawas,', '', '']]);
  assert.match(s, /<b><u>A &amp; B<\/u><\/b>/);
  assert.match(s, /PT &lt;X&gt;/);
  assert.match(s, /\(\.{33}\)/);
});

test('payment terms section and chart: no plan and no value give finite figures', () => {
  for (const [secs, withPlan] of [[[['Tanah', [['Galian', 'P1', 10]]]], true], [[['Tanah', [['Galian', 'P1', 10]]]], false], [[['Tanah', [['Bahan', 'NOL', 0]]]], true]]) {
    const ctx = project(secs);
    const rc = rcOf(ctx, withPlan);
    const body = terBody(rc);
    assert.doesNotMatch(body, BAD);
    assert.doesNotMatch(cashSvg(terCalc(rc.set, rc.est, rc.plan)), BAD);
    assert.match(body, /Modal kerja maksimum yang perlu disiapkan/);
  }
});
