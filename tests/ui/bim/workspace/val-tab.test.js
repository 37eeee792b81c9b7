import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shownFindings, healthHtml } from '../../../../ui/bim/workspace/val-tab.js';
import { esc } from '../../../../ui/legacy/view/esc.js';

const el = (id, storey, o = {}) => ({ id, gid: `G${id}`, cls: 'IfcWall', kat: 'Dinding', name: `W${id}`, storey, q: [], g: { V: 1 }, ...o });

test('findings under a storey filter: that storey and the model as a whole', () => {
  const elements = [el(1, 10), el(2, 20)];
  const findings = [{ id: null, m: 'model' }, { id: 1, m: 'satu' }, { id: 2, m: 'dua' }, { id: 3, m: 'hilang' }];
  const st = { findings, byId: new Map(elements.map((e) => [e.id, e])), storey: null };
  assert.deepEqual(shownFindings(st).map((f) => f.m), ['model', 'satu', 'dua', 'hilang']);
  assert.deepEqual(shownFindings({ ...st, storey: 20 }).map((f) => f.m), ['model', 'dua']);
});

test('the health block names unknown categories as text', () => {
  const elements = [el(1, 10), el(2, 10, { kat: '<img src=x onerror=alert(1)>' }), el(3, 10, { kat: 'Elemen lain' })];
  const html = healthHtml({ elements, findings: [] }, esc);
  assert.match(html, /Kesehatan model: <span data-score>perlu dicek<\/span><\/b> · 3 elemen · 100% punya kuantitas · 33% kategorinya dikenali/);
  assert.ok(html.includes('2 elemen belum dikategorikan (&lt;img src=x onerror=alert(1)&gt;, Elemen lain).'));
  assert.ok(!html.includes('<img'));
  assert.ok(html.includes('0 geometri rusak · 0 tumpang tindih · tanpa base quantities (dihitung dari geometri)'));
});
