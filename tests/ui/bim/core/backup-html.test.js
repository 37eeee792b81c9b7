import { test } from 'node:test';
import assert from 'node:assert/strict';
import { backupContent, backupHtml, ELEMENTS_MAX } from '../../../../ui/bim/core/backup-html.js';
import { houseCtx } from './boq-fixture.js';

const HEAD = { project: 'Rumah Contoh', lok: 'Kota Bandung', file: 'rumah.ifc', schema: 'IFC4', n: 28, at: '14/12/2026 10.00' };
const PNG = 'data:image/jpeg;base64,/9j/4AAQSkZJRg==';

test('groups with priced lines in RAB order under their section headings', async () => {
  const { groups, ctx } = await houseCtx({ missing: ['3.18.3.1'] });
  const c = backupContent(ctx);
  const flat = c.sections.flatMap((s) => s.groups);
  assert.deepEqual(flat.map((x) => x.no), flat.map((_, i) => i + 1));
  // The WC's only code is unknown: no priced line, no block.
  assert.ok(!flat.some((x) => x.g.kat === 'Kloset duduk'));
  assert.equal(flat.length, groups.length - 1);
  // Sections follow the RAB ranks; foundations come before walls and roofs.
  const bags = c.sections.map((s) => s.bag);
  assert.ok(bags.indexOf('Pekerjaan Pondasi') < bags.findIndex((b) => b.startsWith('Pekerjaan Dinding')));
  assert.ok(bags.findIndex((b) => b.startsWith('Pekerjaan Dinding')) < bags.indexOf('Pekerjaan Atap'));
  // A line with no value is not priced, and its kind is not listed for the elements.
  const wall2 = flat.find((x) => x.g.kat === 'Dinding' && x.g.storey === 'Lantai 2');
  assert.ok(!wall2.lines.some((x) => x.l.q === 'side_ex'));
  assert.deepEqual(wall2.kinds, ['area', 'side2', 'side_in']);

  const html = backupHtml(HEAD, c, new Map([[flat[0].g.key, PNG]]));
  for (const t of ['Perhitungan Volume dari Model BIM (Back-up Volume)', 'Rumah Contoh', 'Kota Bandung', 'rumah.ifc (IFC4, 28 elemen)',
    'Dibuat oleh', 'Diperiksa oleh', 'Disetujui oleh', `src="${PNG}"`, '3T00000000000000000018']) assert.ok(html.includes(t), t);
});

test('model texts are escaped and only picture data URLs become pictures', async () => {
  const { ctx } = await houseCtx();
  const g = ctx.groups.find((x) => x.kat === 'Kolom');
  const evil = '<script>alert(1)</script>';
  for (const id of g.ids) Object.assign(ctx.byId.get(id), { name: evil, gid: '"><img src=x onerror=alert(2)>' });
  const bad = { ...g, key: 'bad', type: `K1 ${evil}`, storey: '<b>L1</b>' };
  const html = backupHtml({ ...HEAD, project: evil, lok: '<i>', file: 'a<b>.ifc', schema: '"x"' },
    backupContent({ ...ctx, groups: [bad], lines: () => ctx.lines(g) }),
    new Map([['bad', 'data:image/png;base64,AAAA" onerror="alert(3)']]));
  assert.ok(!/<script|<img src=x|<b>|<i>|onerror="alert/.test(html), 'no markup from the model');
  assert.ok(html.includes('<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>'));
  assert.ok(html.includes('K1 &lt;script&gt;'));
  assert.ok(html.includes('&quot;&gt;&lt;img src=x onerror=alert(2)&gt;'));
  assert.ok(!html.includes('<img class="pic"'), 'a picture that is not a plain data URL is left out');
  assert.ok(html.includes('<div class="pic none"></div>'));
});

test('at most 400 elements per group are listed', async () => {
  const { ctx, elements } = await houseCtx();
  const col = elements.find((e) => e.kat === 'Kolom');
  const many = [];
  for (let i = 0; i < 450; i++) many.push({ ...col, id: 10000 + i, gid: `G${i}` });
  for (const e of many) ctx.byId.set(e.id, e);
  const g = { ...ctx.groups.find((x) => x.kat === 'Kolom'), key: 'many', ids: many.map((e) => e.id) };
  const c = backupContent({ ...ctx, groups: [g], lines: () => ctx.lines(ctx.groups.find((x) => x.kat === 'Kolom')) });
  assert.equal(c.sections[0].groups[0].els.length, ELEMENTS_MAX);
  const html = backupHtml(HEAD, c);
  assert.ok(html.includes('400 pertama dari 450 elemen.'));
  assert.equal((html.match(/class="gid"/g) || []).length, 400);
});
