import { test } from 'node:test';
import assert from 'node:assert/strict';
import { validate, overlaps } from '../../../../ui/bim/core/checks.js';

const storeys = [{ id: 1, name: 'Lantai 1', elev: 0 }];
const g = (min, max, o = {}) => ({
  V: (max[0] - min[0]) * (max[1] - min[1]) * (max[2] - min[2]), As: 1, At: 1, Ab: 1,
  dx: max[0] - min[0], dy: max[1] - min[1], dz: max[2] - min[2], min, max, ...o,
});
let next = 1;
const el = (cls, kat, o = {}) => ({ id: next++, gid: `G${next}`, cls, kat, name: '', type: '', mat: '', storey: 1, q: [], ...o });
const qv = (v) => ({ n: 'NetVolume', k: 'V', v, set: 'Qto' });
const msgs = (list) => list.map((f) => [f.kat, f.lv, f.m]);

test('model without base quantities: one model finding and no per-element one', () => {
  const els = [el('IfcWall', 'Dinding', { g: g([0, 0, 0], [4, 3, 0.15]) }), el('IfcSpace', 'Ruang', { q: [{ n: 'NetFloorArea', k: 'A', v: 3 }] })];
  assert.deepEqual(msgs(validate(els, storeys)), [['(seluruh model)', 'warn', 'Model tidak memiliki base quantities — kuantitas 1 elemen dihitung dari geometri 3D']]);
  assert.deepEqual(validate([], storeys), []);
});

test('per-element findings in their order', () => {
  const door = el('IfcDoor', 'Pintu', { name: 'P1', g: g([0, 0, 0], [0.9, 2.1, 0.04]) });
  const lamp = el('IfcLightFixture', 'Titik lampu', { g: g([0, 0, 0], [0.1, 0.1, 0.1]) });
  const odd = el('IfcFurniture', 'Perabot', { g: g([0, 0, 0], [1, 1, 1]) });
  const col = el('IfcColumn', 'Kolom', { q: [qv(1)], storey: null, g: g([0, 0, 0], [0.4, 5, 0.4], { open: true }) });
  const near = el('IfcColumn', 'Kolom', { q: [qv(0.1)], g: g([5, 0, 5], [5.2, 3.25, 5.2]) });
  const none = el('IfcBeam', 'Balok', { q: [] });
  const asm = el('IfcRoof', 'Atap', { skip: true });
  const broken = el('IfcFooting', 'Pondasi menerus', { q: [qv(2)], g: g([9, 0, 9], [11, 1, 10], { mv: { Beton: 1, '(tanpa material)': 1 } }) });
  const mixed = el('IfcFooting', 'Pondasi pasangan', { q: [qv(2)], mat: 'Batu / Beton', g: g([20, 0, 20], [22, 1, 21]) });
  const f = msgs(validate([door, lamp, odd, col, near, none, asm, broken, mixed], storeys));
  assert.deepEqual(f, [
    ['Pintu', 'warn', 'Tanpa base quantities — kuantitas dihitung dari geometri'],
    ['Kolom', 'warn', 'Tidak terhubung ke lantai (storey)'],
    ['Kolom', 'warn', 'Volume tercatat 1.000 m³ berbeda 20% dari geometri 0.800 m³'],
    ['Kolom', 'warn', 'Geometri tidak tertutup rapat — volume geometri bisa kurang akurat'],
    ['Balok', 'bad', 'Tidak ada base quantities dan tidak ada geometri'],
    ['Atap', 'info', 'Rakitan: dihitung per bagian penyusunnya'],
    ['Pondasi menerus', 'warn', 'Bagian geometri tanpa material ±1.00 m³ (50% dari volume) — kemungkinan geometri rusak; volume per material dipakai'],
    ['Pondasi pasangan', 'warn', 'Elemen gabungan (Batu / Beton) tanpa pembagian material per bagian — volume 2.00 m³ tidak bisa dipisah per material dan tidak dihitung'],
  ]);
});

test('twins and overlaps', () => {
  const a = el('IfcColumn', 'Kolom', { name: 'K1', g: g([0, 0, 0], [0.3, 3, 0.3]) });
  const b = el('IfcColumn', 'Kolom', { name: '', gid: 'ABC', g: g([0, 0, 0], [0.3, 3, 0.3]) });
  const beam = el('IfcBeam', 'Balok', { name: 'B1', g: g([0, 3, 0], [5, 3.4, 0.2]) });
  const slab = el('IfcSlab', 'Pelat lantai', { name: 'S1', g: g([-1, 3.28, -1], [6, 3.4, 3]) });
  const apart = el('IfcColumn', 'Kolom', { g: g([10, 0, 10], [10.3, 3, 10.3]) });
  const f = overlaps([a, b, beam, slab, apart], storeys);
  // In sweep order (low x): the slab's pair first.
  assert.deepEqual(f.map((x) => [x.id, x.m]), [
    [beam.id, 'Tumpang tindih ±0.12 m³ dengan Pelat lantai "S1" — kemungkinan dihitung ganda'],
    [a.id, 'Elemen kembar: posisi & ukuran sama dengan Kolom "ABC"'],
  ]);
  // Small touches and degenerate boxes are not findings.
  const touch = el('IfcColumn', 'Kolom', { g: g([0.296, 0, 0], [0.6, 3, 0.3]) });
  const nan = el('IfcColumn', 'Kolom', { g: g([0, 0, 0], [0.3, 3, 0.3], { min: [NaN, 0, 0] }) });
  assert.deepEqual(overlaps([a, touch, nan], storeys), []);
});

test('many stacked twins stop at 200 findings', () => {
  const many = Array.from({ length: 400 }, () => el('IfcColumn', 'Kolom', { g: g([0, 0, 0], [0.3, 3, 0.3]) }));
  const f = overlaps(many, storeys);
  assert.ok(f.length >= 200 && f.length < 600, String(f.length));
});
