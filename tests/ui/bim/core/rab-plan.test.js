import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sectionOf, sectionOfBag, rabPlan, subTitle, uraian, vs, rabItems } from '../../../../ui/bim/core/rab-plan.js';
import { initialMapping } from '../../../../ui/bim/core/recipes.js';
import { rebarCalc } from '../../../../ui/bim/core/rebar.js';
import { derivedElements } from '../../../../ui/bim/core/derived.js';
import { buildGroups } from '../../../../ui/bim/core/groups.js';
import { loadDB, dbByCode } from '../../../../ui/legacy/core/estimate/db.js';
import { rawDb } from '../../../data/shipped.js';
import { sampleHouse } from './sample.js';

const byCode = dbByCode(loadDB(rawDb()));
const known = (k) => {
  const x = byCode.get(k);
  return x ? { n: x[1], s: x[2] } : null;
};
const grp = (storey, kat, o = {}) => ({ key: `${storey} | ${kat} | ${o.type || ''}`, storey, kat, type: '', ids: [1], derived: false, ...o });

test('sections of categories and of existing section names', () => {
  const cats = [['Bouwplank', 'persiapan'], ['Galian tanah pondasi', 'tanah'], ['Pile cap', 'pondasi'], ['Kolom baja', 'baja'],
    ['Sloof', 'struktur'], ['Dinding beton', 'struktur'], ['Dinding', 'dinding'], ['Roster', 'dinding'], ['Pintu km/wc', 'kusen'],
    ['Rangka atap (termasuk di atap)', 'atap'], ['Plafon', 'plafon'], ['Lantai dasar teras', 'lantai'], ['Meja beton', 'struktur'],
    ['Saklar', 'me'], ['Pipa / saluran', 'sanitasi'], ['Perabot', 'lain'], ['', 'lain']];
  for (const [k, s] of cats) assert.equal(sectionOf(k), s, k);
  const bags = [['Pekerjaan Pondasi (BIM)', 'pondasi'], ['Pekerjaan Plat Lantai dan Tangga', 'struktur'],
    ['Pekerjaan Struktur Lantai 2', 'struktur'], ['Pekerjaan Dinding Lantai 1', 'dinding'], ['Pekerjaan Dindingan', ''], ['Lain', '']];
  for (const [b, s] of bags) assert.equal(sectionOfBag(b), s, b);
});

test('storeys: substructure level, per-storey sections and the roof level', () => {
  const st = [{ id: 1, name: 'Pondasi', elev: -1.2 }, { id: 2, name: 'Lantai 1', elev: 0 }, { id: 3, name: 'Lantai 2', elev: 3.5 }, { id: 4, name: 'Atap', elev: 7 }];
  const gs = [grp('Pondasi', 'Kolom'), grp('Pondasi', 'Sloof'), grp('Pondasi', 'Dinding beton'), grp('Lantai 1', 'Kolom'), grp('Lantai 1', 'Dinding'),
    grp('Lantai 2', 'Kolom'), grp('Lantai 2', 'Dinding'), grp('Lantai 2', 'Pelat lantai'), grp('Atap', 'Pelat atap (dak beton)')];
  const plan = rabPlan(gs, st);
  assert.equal(plan.multi, true);
  assert.deepEqual(gs.map((g) => plan.place(g).bag), ['Pekerjaan Pondasi', 'Pekerjaan Pondasi', 'Pekerjaan Pondasi',
    'Pekerjaan Struktur Lantai 1', 'Pekerjaan Dinding Lantai 1', 'Pekerjaan Struktur Lantai 2', 'Pekerjaan Dinding Lantai 2',
    'Pekerjaan Struktur Lantai 2', 'Pekerjaan Struktur Lantai atap']);
  // Painting is not split; ceramics are.
  assert.equal(plan.place(gs[6], 'cat').bag, 'Pekerjaan Pengecatan');
  assert.equal(plan.place(gs[7], 'lantai').bag, 'Pekerjaan Lantai dan Keramik Lantai 2');
  assert.equal(plan.place(grp('Lantai 1', 'Dinding', { zone: 'Septic tank' }), 'cat').bag, 'Pekerjaan Lain-lain');
  const r = gs.map((g) => plan.place(g).rank);
  assert.ok(r[3] > 30 && r[4] > r[3] && r[5] > r[4] && r[8] < 70);
  assert.equal(plan.ranks['Pekerjaan Plat Lantai dan Tangga'], 41);
  assert.equal(plan.ranks['Pekerjaan Struktur Lantai 2'], r[5]);

  // A level below ground with walls is a basement; a top level with windows is never the roof.
  const st2 = [{ id: 1, name: 'B', elev: -3 }, { id: 2, name: 'L1', elev: 0 }, { id: 3, name: 'L2', elev: 3 }, { id: 4, name: 'Dak', elev: 6 }];
  const p2 = rabPlan([grp('B', 'Kolom'), grp('B', 'Dinding'), grp('L1', 'Kolom'), grp('L2', 'Kolom'), grp('Dak', 'Kolom'), grp('Dak', 'Jendela')], st2);
  assert.deepEqual(p2.label, { B: 'Basement 1', L1: 'Lantai 1', L2: 'Lantai 2', Dak: 'Lantai 3' });
  // The tenth occupied storey stays below 43.1.
  const ten = Array.from({ length: 10 }, (_, i) => ({ id: i, name: `S${i}`, elev: 3 * i }));
  const p10 = rabPlan(ten.map((s) => grp(s.name, 'Dinding')), ten);
  assert.ok(p10.place(grp('S9', 'Dinding')).rank < 43.1);
});

test('one storey: no storey labels in sections or sub-titles', () => {
  const st = [{ id: 1, name: 'Lantai 1', elev: 0 }];
  const g = grp('Lantai 1', 'Sloof', { type: 'SLOOF 20/30 cm:128676' });
  const plan = rabPlan([g, grp('Lantai 1', 'Dinding')], st);
  assert.equal(plan.multi, false);
  assert.equal(plan.place(g).bag, 'Pekerjaan Beton Bertulang');
  assert.equal(subTitle(g, plan), 'SLOOF 20/30 cm:');
  assert.equal(subTitle(grp('Lantai 1', 'Kolom', { type: 'K1 30/30' }), plan), 'Kolom K1 30/30');
  assert.equal(subTitle(grp('Lantai 1', 'Dinding', { zone: 'Septic tank', type: 'Pas. Dinding' }), plan), 'Septic tank — Pas. Dinding');
  const two = rabPlan([grp('L1', 'Dinding'), grp('L2', 'Dinding')], [{ id: 1, name: 'L1', elev: 0 }, { id: 2, name: 'L2', elev: 3 }]);
  assert.equal(subTitle(grp('L2', 'Wastafel'), two), 'Wastafel');
  assert.equal(subTitle(grp('L2', 'Wastafel', { zone: 'x' }), two), 'x — Wastafel · Lantai 2');
  assert.equal(subTitle(grp('L2', 'Perabot', { type: 'Lemari' }), two), 'Perabot Lemari · Lantai 2');
  assert.equal(subTitle(grp('L2', 'Perabot', { type: 'Lemari Lt 2' }), two), 'Perabot Lemari Lt 2');
});

test('item descriptions and volume sources', () => {
  const g = grp('Lantai 1', 'Kolom');
  const cases = [
    [{ a: '2.2.1.6.6', q: 'vol', f: 1 }, 'struktur', "Cor beton ready mix f'c 25 MPa"],
    [{ a: '2.2.1.4.5', q: 'vol', f: 1 }, 'struktur', "Cor beton f'c 20 MPa"],
    [{ a: '2.2.1.1.4', q: 'vol', f: 150 }, 'struktur', 'Pembesian (rasio 150 kg/m³)'],
    [{ a: '2.2.1.1.4', q: 'wt', f: 1 }, 'pondasi', 'Pembesian'],
    [{ a: '2.2.1.4.1', q: 'bot', f: 0.05 }, 'pondasi', 'Lantai kerja'],
    [{ a: '2.2.1.3.3', q: 'fw_net', f: 1 }, 'struktur', 'Bekisting'],
    [{ a: '3.7.10', q: 'frame', f: 1 }, 'kusen', 'Plesteran skoning (sponengan)'],
    [{ a: '3.7.4', q: 'side2', f: 1 }, 'dinding', 'Plesteran'],
    [{ a: '3.7.8', q: 'side2', f: 1 }, 'dinding', 'Acian'],
    [{ a: '3.8.10.2', q: 'side_ex', f: 1 }, 'cat', 'Pengecatan eksterior'],
    [{ a: '3.8.20.1', q: 'ceil', f: 1 }, 'cat', 'Pengecatan plafon'],
    [{ a: '3.8.10.1', q: 'side_in', f: 1 }, 'cat', 'Pengecatan interior'],
    [{ a: '3.6.1.8', q: 'area', f: 1 }, 'dinding', 'Dinding Bata Merah Tebal ½ Batu dengan Mortar Tipe N,fc’ 5,2 MPa'],
    [{ a: '3.9.8.14', q: 'top', f: 1 }, 'lantai', 'Lantai Keramik Glazed Ukuran 40 cm x 40 cm'],
    [{ a: '2.2.2.1.6', q: 'vol', f: 1 }, 'pondasi', 'Pondasi Batu Belah Mortar Tipe N (5,2 MPa) setara 1 SP : 4 PP'],
  ];
  for (const [l, sec, want] of cases) assert.equal(uraian(l, g, known(l.a).n, sec), want, l.a);
  const bars = { n: 4, D: 12, ds: 8, s: 150, ly: 2 };
  assert.deepEqual(['rbm', 'rbs', 'rbx'].map((id) => uraian({ id, a: '2.2.1.1.4', q: 'rb_main', f: 1 }, g, '', 'struktur', bars)),
    ['Pembesian pokok 4D12', 'Sengkang Ø8-150', 'Pembesian D12-150, 2 lapis dua arah']);
  assert.equal(uraian({ a: '1.1.3.1' }, { kat: 'Pembersihan lahan', derived: true }, '', 'persiapan'), 'Pembersihan lahan (dihitung dari model)');

  const col = grp('Lantai 1', 'Kolom', { type: 'K1 20/20', ids: Array(12).fill(1) });
  assert.equal(vs({ q: 'vol', f: 1 }, col, 'rumah.ifc', ['qto']), 'Model IFC rumah.ifc: 12 elemen Kolom K1 20/20, Lantai 1 · Volume (base quantities)');
  assert.equal(vs({ q: 'bot', f: 0.05 }, { kat: 'x', derived: true }, 'a.ifc', []), 'Model IFC a.ifc: turunan geometri · Luas bawah × 0,05');
  assert.ok(vs({ q: 'vol', f: 1 }, { ...col, type: 'x'.repeat(400) }, 'a.ifc').length <= 240);
});

test('the sample house becomes ordered, described RAB items', async () => {
  const { elements, storeys, file } = await sampleHouse();
  const all = [...elements, ...derivedElements(elements, storeys)];
  const byId = new Map(all.map((e) => [e.id, e]));
  const groups = buildGroups(all, storeys);
  const plan = rabPlan(groups, storeys);
  const mapping = new Map(groups.map((g) => [g.key, initialMapping(g, g.ids.map((id) => byId.get(id)), known)]));
  const { items, unpriced } = rabItems(groups, plan, { byId, lines: (g) => mapping.get(g.key), known, file });
  assert.deepEqual(unpriced, []);
  const order = [...items].sort((a, b) => a.ro[0] - b.ro[0] || a.ro[1] - b.ro[1] || a.ro[2] - b.ro[2]);
  const bags = [...new Set(order.map((i) => i.bag))];
  assert.deepEqual(bags.slice(0, 4), ['Pekerjaan Persiapan', 'Pekerjaan Tanah', 'Pekerjaan Pondasi', 'Pekerjaan Struktur Lantai 1']);
  // The upper storey holds the roof and no door or window: it is the roof level.
  assert.deepEqual(bags.slice(4), ['Pekerjaan Dinding Lantai 1', 'Pekerjaan Kusen, Pintu, Jendela, dan Kunci Lantai 1',
    'Pekerjaan Plafon Lantai 1', 'Pekerjaan Lantai dan Keramik Lantai 1', 'Pekerjaan Struktur Lantai atap', 'Pekerjaan Dinding Lantai atap',
    'Pekerjaan Lantai dan Keramik Lantai atap', 'Pekerjaan Atap', 'Pekerjaan Sanitasi dan Plumbing', 'Pekerjaan Pengecatan']);
  const us = items.map((i) => i.u);
  for (const want of ["Cor beton ready mix f'c 25 MPa", 'Pembesian (rasio 150 kg/m³)', 'Lantai kerja', 'Galian tanah pondasi (dihitung dari model)']) {
    assert.ok(us.includes(want), want);
  }
  for (const i of items) {
    assert.ok(i.v > 0 && Number.isFinite(i.v) && i.vs.startsWith('Model IFC rumah-dua-lantai.ifc: '), i.ifk);
    assert.ok(known(i.a), i.a);
  }
  assert.equal(new Set(items.map((i) => i.ifk)).size, items.length);
  const lean = items.find((i) => i.u === 'Lantai kerja');
  assert.equal(lean.bag, 'Pekerjaan Pondasi');
  assert.equal(lean.v, 0.2);

  // A detail on the columns replaces the ratio line's weight by the detail's.
  const colG = groups.find((g) => g.kat === 'Kolom' && g.storey === 'Lantai 1');
  const res = rebarCalc(colG.ids.map((id) => byId.get(id)), 'Kolom', { n: 4, D: 12, ds: 8, s: 150, c: 40 });
  const lines = [{ id: 'rbm', a: '2.2.1.1.4', q: 'rb_main', f: 1 }, { id: 'x', a: '9.9.9', q: 'vol', f: 1 }];
  const detail = rabItems([colG], plan, { byId, lines: () => lines, known, file, rebar: () => ({ res }) });
  assert.deepEqual(detail.items.map((i) => [i.u, i.v]), [['Pembesian pokok 4D12', Math.round(res.main.kg * 1000) / 1000]]);
  // A code the database lacks is named and left unpriced.
  assert.deepEqual(detail.unpriced, [{ ifk: `${colG.key}::x`, a: '9.9.9', m: 'Kode AHSP 9.9.9 tidak ada di database — baris tidak dihargai' }]);
});
