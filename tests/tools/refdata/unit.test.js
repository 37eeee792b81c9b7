import { test } from 'node:test';
import assert from 'node:assert/strict';
import { unitOf, isLinearMaterial } from '../../../tools/refdata/unit.js';

test('the unit of an analysis is read from its description', () => {
  const cases = [
    ['Pemasangan 1 m2 Dinding Bata Merah Tebal 1 Batu', 'm2'],
    ['1 m3 beton mutu sedang f\'c 20 MPa, Slump (100 ± 25) mm', 'm3'],
    ['1 kg Penulangan slab untuk BjTS diameter < 12 mm', 'kg'],
    ["Pembuatan 1 m' kolom praktis beton bertulang (11x11)", "m'"],
    ['Pemasangan 1 m pipa PVC AW, DN. 1/2" (15 mm)', 'm'],
    ['Pemasangan 1 Buah Kunci Tanam Biasa', 'buah'],
    ['Pemasangan 1 titik Instalasi Lampu', 'titik'],
    ['Pemasangan 1 Unit MCB Box', 'Unit'],
    ['Pemasangan 1 Set Sewage Treatment Plant (STP) Fiberglass Kap. 2 m3', 'set'],
    ['1m3 Pasangan batu bronjong kawat pabrikasi', 'm3'],
    ["Per-m' penetrasi Tiang Beton Persegi 20 cm x 20 cm", "m'"],
    ['Pengolahan Tanah berPH >7.5 per m3', 'm3'],
    ['Pemasangan 1 m² Plafon', 'm2'],
    // a number 1 that is no unit ("1 x 25") and a later "1 m" that is one
    ['Kabel NYY 1 x 25 mm² per 1 m', 'm'],
    ['Patok Tetap Utama (PTU)', ''],
  ];
  for (const [text, unit] of cases) assert.equal(unitOf(text).unit, unit, text);
});

test('a "1 m3" in front of work measured by length is the misread "1 m\'"', () => {
  const cases = [
    ['Pemasangan 1 m3 Kabel NYY 1 x 25 mm²', "Pemasangan 1 m' Kabel NYY 1 x 25 mm²"],
    ['Pemasangan 1 m3 Talang ½ Lingkaran D-15 cm', "Pemasangan 1 m' Talang ½ Lingkaran D-15 cm"],
    ['Pembuatan 1 m3 pagar sementara dari kayu tinggi 2 meter', "Pembuatan 1 m' pagar sementara dari kayu tinggi 2 meter"],
  ];
  for (const [text, fixed] of cases) {
    assert.deepEqual(unitOf(text), { unit: "m'", text: fixed, fixed: true }, text);
  }
  // volumes stay volumes
  for (const text of ['1 m3 Pekerjaan Grouting secara manual', 'Penggalian 1 m3 tanah biasa sedalam s.d. 1 m']) {
    assert.deepEqual(unitOf(text), { unit: 'm3', text, fixed: false });
  }
});

test('length-measured materials are told from volume materials', () => {
  for (const n of ['Pipa Besi Hitam 3"', 'Rangka Metal Hollow 40.40', 'Lisplank GRC/Serat Semen Lebar 30cm']) assert.ok(isLinearMaterial(n), n);
  for (const n of ['Pasir Pasang', 'Papan Kayu kelas III', 'Beton Ready Mixed']) assert.ok(!isLinearMaterial(n), n);
});
