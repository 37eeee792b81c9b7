import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project, planOf } from '../core/plan/fixture.js';
import { monBody, monSel } from '../../../../ui/legacy/report/sec-mon.js';

test('progress section: the default week, totals with status, realised line only with entries', () => {
  const ctx = project([['Pekerjaan Dinding', [['Dinding <b>A</b>', 'BATA', 120], ['Lantai kerja', 'P1', 30]]]]);
  const { est, p } = planOf(ctx);
  const rc = { ctx, est, plan: p, set: ctx.rec.set };
  let html = monBody(rc);
  assert.match(html, /Laporan progres minggu ke-1/);
  assert.doesNotMatch(html, /mon-real/);
  assert.match(html, /Dinding &lt;b&gt;A&lt;\/b&gt;/);
  ctx.rec.mon = { 2: { r0_0: 100, r0_1: 100 } };
  html = monBody(rc);
  assert.match(html, /Laporan progres minggu ke-2/);
  assert.match(html, /Realisasi kumulatif 100,00%/);
  assert.match(html, /polyline class="mon-real"[^>]*stroke-dasharray="6 4"/);
  monSel.w = 1;
  assert.match(monBody(rc), /Laporan progres minggu ke-1/);
  monSel.w = 0;
});
