import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  KINDS, KIND_DIM, DEFAULT_KIND, dimOfUnit, qValue, wallArea, section, pickQ,
} from '../../../../ui/bim/core/kinds.js';
import { buildGroups, groupValue, groupKey } from '../../../../ui/bim/core/groups.js';
import { refine, applyOverrides } from '../../../../ui/bim/core/classify.js';
import { storedMetrics } from '../../../../ui/bim/core/geom.js';
import { readText } from './ifc-node.js';
import { ROOT } from '../../../fixtures/ifc/write.js';

const near = (a, b, tol = 1e-6) => assert.ok(Math.abs(a - b) <= tol, `${a} ≠ ${b}`);
const g = (o) => ({ V: 0, As: 0, At: 0, Ab: 0, dx: 0, dy: 0, dz: 0, min: [0, 0, 0], max: [0, 0, 0], ...o });
const el = (cls, o = {}) => ({ id: 1, cls, name: '', type: '', mat: '', q: [], kat: '', ...o });
const q = (n, k, v) => ({ n, k, v, set: 'Qto' });

test('kinds and the dimension of AHSP units', () => {
  assert.equal(Object.keys(KINDS).length, 23);
  for (const k of Object.values(DEFAULT_KIND)) assert.ok(KINDS[k]);
  assert.equal(KIND_DIM.side2, 'A');
  const cases = [['m3', 'V'], ['M³', 'V'], ['kubik', 'V'], ['m2', 'A'], ['m²', 'A'], ['Meter persegi', 'A'],
    ["m'", 'L'], ['m’', 'L'], ['M1', 'L'], ['m lari', 'L'], ['meter', 'L'], ['kg', 'W'], ['Ton', 'W'],
    ['ls', 'C'], ['bh', 'C'], ['titik', 'C'], ['', 'C']];
  for (const [u, d] of cases) assert.equal(dimOfUnit(u), d, u);
});

test('picking base quantities: the first pattern that finds an entry decides', () => {
  const e = el('IfcWall', { q: [q('GrossVolume', 'V', 3), q('NetVolume', 'V', 2), q('Volume Total', 'V', 9), q('Länge gesamt', 'L', 4)] });
  assert.equal(pickQ(e, 'V', 'volume').v, 2);
  assert.equal(pickQ(e, 'L', 'length').v, 4);
  assert.equal(pickQ(el('IfcWall', { q: [q('Volume Total', 'V', 9)] }), 'V', 'volume').v, 9);
  assert.equal(pickQ(e, 'A', 'wallArea'), null);
});

test('wall area: straight walls from volume and thickness, the rest from the side area', () => {
  const straight = g({ V: 2.1, dx: 5, dy: 3, dz: 0.15, As: 2 * 14 + 2 * 3 * 0.15 + 4 * 0.15 });
  near(wallArea(straight), 14);
  const thick = g({ V: 7, dx: 5, dy: 3, dz: 0.5, As: 33 });
  near(wallArea(thick), 16.5);
  const noise = g({ V: 2.1, dx: 5, dy: 3, dz: 0.45 + 1e-12, As: 40 });
  near(wallArea(noise), 2.1 / (0.45 + 1e-12), 1e-9);
});

test('values of each kind, with their sources', () => {
  const wall = el('IfcWall', { q: [q('NetSideArea', 'A', 12)], g: g({ V: 2, As: 30, dx: 5, dy: 3, dz: 0.15 }) });
  assert.deepEqual(qValue(wall, 'area'), { v: 12, src: 'qto' });
  assert.deepEqual(qValue(wall, 'side2'), { v: 24, src: 'qto' });
  assert.deepEqual(qValue({ ...wall, ext: true }, 'side_in'), { v: 12, src: 'qto' });
  assert.deepEqual(qValue({ ...wall, ext: true }, 'side_ex'), { v: 12, src: 'qto' });
  assert.deepEqual(qValue(wall, 'side_in'), { v: 24, src: 'qto' });
  assert.equal(qValue(wall, 'side_ex'), null);
  assert.deepEqual(qValue({ ...wall, q: [q('NetSideArea', 'A', 0)] }, 'side2'), { v: 0, src: 'qto' });

  const door = qValue(el('IfcDoor', { ow: 0.9, oh: 2.1 }), 'frame');
  near(door.v, 5.1, 1e-9);
  assert.equal(door.src, 'attr');
  near(qValue(el('IfcWindow', { ow: 1.2, oh: 1.5 }), 'frame').v, 5.4);
  assert.deepEqual(qValue(el('IfcWindow', { g: g({ dx: 1, dy: 1.5, dz: 0.1 }) }), 'frame'), { v: 5, src: 'geo' });
  near(qValue(el('IfcDoor', { ow: 0.9, oh: 2.1 }), 'area').v, 1.89);

  // A circular column 0.3 m across, 3 m high, and a beam under a 12 cm slab.
  const col = el('IfcColumn', { kat: 'Kolom', g: g({ V: Math.PI * 0.15 ** 2 * 3, dx: 0.3, dy: 3, dz: 0.3, As: 2.83 }) });
  const s = section(col);
  near(s.b, Math.sqrt(Math.PI * 0.15 ** 2), 1e-9);
  near(qValue(col, 'fw_net').v, 3.19, 0.01);
  const beam = el('IfcBeam', { kat: 'Balok', ts: 0.12, g: g({ V: 0.4, dx: 5, dy: 0.4, dz: 0.2, As: 4.4 }) });
  near(qValue(beam, 'fw_net').v, 3.8, 1e-9);
  near(qValue({ ...beam, kat: 'Sloof' }, 'fw_net').v, 4, 1e-9);
  assert.equal(section(el('IfcBeam', { g: g({ dx: 0, dy: 1, dz: 1 }) })), null);

  assert.deepEqual(qValue(el('IfcMember', { mat: 'Baja WF', g: g({ V: 0.01 }) }), 'wt'), { v: 78.5, src: 'geo' });
  near(qValue(el('IfcReinforcingBar', { nd: 0.012, bl: 6 }), 'wt').v, 5.33, 0.01);
  assert.equal(qValue(el('IfcMember', { mat: 'Baja', q: [q('Weight', 'W', 0)], g: g({ V: 1 }) }), 'wt'), null);
  assert.equal(qValue(el('IfcBeam', { q: [q('Length', 'L', 0)], g: g({ dx: 5, dy: 1, dz: 1 }) }), 'len'), null);
  assert.deepEqual(qValue(el('IfcColumn', { g: g({ dx: 0.3, dy: 3, dz: 0.3 }) }), 'len'), { v: 3, src: 'geo' });
  assert.deepEqual(qValue(el('IfcPipeSegment', { g: g({ dx: 0.1, dy: 4, dz: 0.1 }) }), 'len'), { v: 4, src: 'geo' });

  const split = el('IfcFooting', { mat: 'Pasangan Batu Kali / Beton', g: g({ V: 2.3, mv: { 'Pasangan Batu Kali': 2.1, Beton: 0.2 } }) });
  assert.deepEqual(qValue(split, 'vm_mas'), { v: 2.1, src: 'geo' });
  assert.deepEqual(qValue(split, 'vm_con'), { v: 0.2, src: 'geo' });
  assert.equal(qValue(split, 'vm_sand'), null);
  const listed = { ...split, g: g({ V: 2.3 }) };
  assert.equal(qValue(listed, 'vm_mas'), null);
  assert.equal(qValue(listed, 'vm_con'), null);
  assert.deepEqual(qValue({ ...listed, mat: 'Beton K-300' }, 'vm_con'), { v: 2.3, src: 'geo' });

  const room = el('IfcSpace', { q: [q('NetFloorArea', 'A', 3)], g: g({ At: 3.1, Ab: 3.2, As: 19.6, dy: 2.8 }) });
  assert.deepEqual(qValue(room, 'floor'), { v: 3, src: 'qto' });
  assert.deepEqual(qValue(room, 'ceil'), { v: 3, src: 'qto' });
  near(qValue(room, 'perim').v, 7);
  assert.deepEqual(qValue({ ...room, q: [] }, 'floor'), { v: 3.2, src: 'geo' });
  assert.deepEqual(qValue(el('IfcSlab'), 'cnt'), { v: 1, src: 'count' });
  assert.equal(qValue(el('IfcSlab'), 'rb_main'), null);
  assert.equal(qValue(el('IfcSlab'), 'top'), null);
});

async function sampleModel(ov = {}) {
  const { meta, geo } = await readText(readFileSync(join(ROOT, 'ui/contoh/rumah-dua-lantai.ifc'), 'utf8'));
  const elements = meta.elements.map((e) => (geo[e.id] ? { ...e, g: storedMetrics(geo[e.id]) } : e));
  refine(elements, meta.storeys);
  applyOverrides(elements, ov);
  return { elements, storeys: meta.storeys, byId: new Map(elements.map((e) => [e.id, e])) };
}

test('the sample house: categories, groups and their values as an estimator reads them', async () => {
  const { elements, storeys, byId } = await sampleModel();
  const groups = buildGroups(elements, storeys);
  const rows = groups.map((x) => `${x.storey} | ${x.kat} | ${x.type} | ${x.ids.length}`);
  assert.deepEqual(rows, [
    'Lantai 1 | Balok | B1 20/40 | 2',
    'Lantai 1 | Dinding | Dinding Bata Plester 18 | 2',
    'Lantai 1 | Jendela |  | 1',
    'Lantai 1 | Kloset duduk |  | 1',
    'Lantai 1 | Kolom | K1 30/30 | 4',
    'Lantai 1 | Lantai dasar |  | 1',
    'Lantai 1 | Pintu |  | 1',
    'Lantai 1 | Pondasi pasangan |  | 1',
    'Lantai 1 | Pondasi telapak | Pondasi Tapak 100x100 | 4',
    'Lantai 1 | Ruang KM/WC |  | 1',
    'Lantai 1 | Sloof | SLOOF 20/30 cm | 2',
    'Lantai 2 | Atap |  | 2',
    'Lantai 2 | Dinding | Dinding Bata Plester 18 | 1',
    'Lantai 2 | Kolom | K1 30/30 | 4',
    'Lantai 2 | Pelat lantai | Pelat Beton 12 | 1',
  ]);
  const grp = (kat, storey = 'Lantai 1') => groups.find((x) => x.kat === kat && x.storey === storey);
  // Beams under the upper floor take its 12 cm slab off their formwork.
  assert.ok(elements.filter((e) => e.kat === 'Balok').every((e) => Math.abs(e.ts - 0.12) < 1e-6));
  near(groupValue(grp('Balok'), byId, 'fw_net').v, 2 * (0.2 + 2 * 0.28) * 6, 1e-4);
  // Walls: one with base quantities, one from geometry; both sides less the openings.
  const walls = groupValue(grp('Dinding'), byId, 'area');
  near(walls.v, 13.11 + (15 - 1.8), 1e-3);
  assert.deepEqual([walls.missing, walls.src], [0, ['qto', 'geo']]);
  near(groupValue(grp('Sloof'), byId, 'len').v, 12, 1e-9);
  near(groupValue(grp('Pondasi telapak'), byId, 'vol').v, 1.2, 1e-9);
  const strip = grp('Pondasi pasangan');
  near(groupValue(strip, byId, 'vm_mas').v, 2.1, 1e-6);
  near(groupValue(strip, byId, 'vm_con').v, 0.2, 1e-6);
  const frame = groupValue(grp('Pintu'), byId, 'frame');
  near(frame.v, 5.1, 1e-9);
  assert.deepEqual(frame.src, ['attr']);
  assert.equal(grp('Jendela').ahsp, '2.2.1.4.5');
  assert.equal(grp('Kolom').fc, 25);
  assert.equal(grp('Pondasi pasangan').mat, 'Pasangan Batu Kali / Beton');
  near(groupValue(grp('Ruang KM/WC'), byId, 'floor').v, 3, 1e-9);
  assert.deepEqual(groupValue(grp('Atap', 'Lantai 2'), byId, 'cnt'), { v: 2, missing: 0, src: ['count'] });
  const noLen = groupValue(grp('Jendela'), byId, 'perim');
  assert.deepEqual(noLen, { v: 0, missing: 1, src: [] });
});

test('groups: derived works first, elements without storey next, keys stable across imports, overrides kept', async () => {
  const a = await sampleModel();
  const b = await sampleModel({ 'IfcBeam|B1 20/40': 'Ring balok' });
  assert.deepEqual(buildGroups(a.elements, a.storeys).map((x) => x.key), buildGroups((await sampleModel()).elements, a.storeys).map((x) => x.key));
  assert.ok(buildGroups(b.elements, b.storeys).some((x) => x.key === 'Lantai 1 | Ring balok | B1 20/40'));
  const extra = [
    { id: 900, cls: 'IfcWall', kat: 'Dinding', type: 'X', storey: null, q: [] },
    { id: 901, derived: true, kat: 'Urugan kembali', type: '', q: [] },
    { id: 902, derived: true, kat: 'Pembersihan lahan', type: '', q: [] },
    { id: 903, cls: 'IfcWall', kat: 'Dinding', type: 'Dinding Septic', zone: 'Septic tank', storey: a.storeys[0].id, q: [] },
  ];
  const groups = buildGroups([...a.elements, ...extra], a.storeys);
  assert.deepEqual(groups.slice(0, 3).map((x) => x.key), [
    'Seluruh bangunan | Pembersihan lahan | ', 'Seluruh bangunan | Urugan kembali | ', '(tanpa lantai) | Dinding | X',
  ]);
  assert.ok(groups.some((x) => x.key === 'Lantai 1 | Septic tank · Dinding | Dinding Septic' && x.zone === 'Septic tank'));
  assert.equal(groupKey({ kat: 'Kolom', type: 'Fam:K1' }, 'Lantai 1'), 'Lantai 1 | Kolom | K1');
});
