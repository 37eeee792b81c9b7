import { test } from 'node:test';
import assert from 'node:assert/strict';
import { miniRaw } from '../mini-db.js';
import { project, PRICES } from './fixture.js';
import { calc } from '../../../../../ui/legacy/core/estimate/calc.js';
import { validate } from '../../../../../ui/legacy/core/check/validate.js';
import { grade } from '../../../../../ui/legacy/core/check/tech.js';
import { indep } from '../../../../../ui/legacy/core/check/indep.js';

// Findings other than the safety-cost reminder, which every project below without such an item gets.
const msgs = (v) => v.I.map((f) => f.m).filter((m) => !m.startsWith('Belum ada item biaya penerapan SMKK'));

test('an empty RAB gives only the missing-items finding', () => {
  const v = validate(project([], { ppn: 10, oh: -1, proyek: '' }));
  assert.deepEqual(v.I, [{ lv: 1, sv: 'k', cat: 'Item pekerjaan', m: 'Belum ada item pekerjaan di RAB.', go: 'rab' }]);
  assert.equal(v.k, 1);
});

test('settings: overhead and VAT limits', () => {
  const cases = [
    // settings, expected messages
    [{ ppn: 11, oh: 15 }, []],
    [{ ppn: 0, oh: 0 }, []],
    [{ ppn: 12 }, []],
    [{ ppn: 10 }, ['PPN 10% tidak lazim (umumnya 11%).']],
    [{ ppn: '11,5' }, ['PPN 11,5% tidak lazim (umumnya 11%).']],
    [{ ppn: -1 }, ['PPN bernilai negatif atau tidak valid.']],
    [{ oh: 16 }, ['BU&K 16% melebihi batas maksimal 15% dalam pedoman perkiraan biaya pekerjaan konstruksi Kementerian PU.']],
    [{ oh: 'abc' }, ['BU&K (biaya umum dan keuntungan) bernilai negatif atau tidak valid.']],
  ];
  for (const [set, want] of cases) {
    const v = validate(project([['1.1.1.1', 10, 'Pembersihan lapangan']], set));
    assert.deepEqual(msgs(v).filter((m) => /PPN|BU&K/.test(m)), want, JSON.stringify(set));
  }
});

test('row volumes and unknown codes; a critical finding makes the project a draft', () => {
  const cases = [
    [0, 1, 'Volume item I.1 “Pembersihan lapangan” belum dihitung (masih 0).'],
    // The schedule leaves a negative volume out, so its labour no longer matches the RAB either.
    [-2.5, 2, 'Volume item I.1 “Pembersihan lapangan” negatif (-2,5 m2). Periksa baris pengurang di rincian.', 'Tidak cocok: Total biaya di tab Kebutuhan tenaga kerja = komponen upah. Selisih Rp 17.125.'],
    ['x', 1, 'Volume item I.1 “Pembersihan lapangan” tidak valid.'],
    [12, 0, null],
  ];
  for (const [vol, k, ...m] of cases) {
    const v = validate(project([['1.1.1.1', vol, 'Pembersihan lapangan']]));
    assert.equal(v.k, k, String(vol));
    if (m[0]) assert.deepEqual(msgs(v), m);
  }
  // A row whose analysis is missing gets that finding only, however odd its volume.
  const ctx = project([['1.1.1.1', -3, 'Hilang']]);
  ctx.rec.rab[0].a = '9.9.9';
  const v = validate(ctx);
  assert.deepEqual(msgs(v), ['Kode AHSP “9.9.9” pada item I.1 “Hilang” tidak ditemukan di database AHSP. Item ini terhitung Rp 0.']);
});

test('detail lines: zero results and measures that do not fit the unit', () => {
  const ctx = project([['1.1.1.1', 6, 'Pembersihan lapangan']]);
  Object.assign(ctx.rec.rab[0], {
    vm: 'r',
    bv: [
      { d: 'Halaman', n: '', p: '3', l: '2', t: '', v: '', k: 0 },
      { d: 'Gudang', n: '', p: '4', l: '', t: '', v: '', k: 0 },
      { d: '', n: '2', p: '0', l: '5', t: '', v: '', k: 0 },
    ],
  });
  assert.deepEqual(msgs(validate(ctx)), [
    'Satuan tidak sesuai: item I.1 “Pembersihan lapangan” bersatuan m2, tetapi baris 2 “Gudang” rincian item I.1 “Pembersihan lapangan” memakai 1 ukuran (P), hasilnya m\'.',
    'baris 3 rincian item I.1 “Pembersihan lapangan” bernilai 0.',
  ]);
});

test('duplicate rows, duplicate analysis codes, components and basic prices', () => {
  const ctx = project([
    ['1.1.1.1', 5, 'Pembersihan lapangan'],
    ['1.1.1.1', 3, 'Pembersihan-lapangan.'],
  ]);
  ctx.rec.hsd.find((e) => e.k === 'L.01').h = 0;
  // A second record of a code at the same price: only the duplicate is at fault, not the sums.
  ctx.rec.hsd.push({ k: 'L.04', n: 'Mandor', s: 'OH', h: PRICES['L.04'] });
  ctx.rec.ahsp.find((a) => a.k === '1.1.1.1').c.push({ k: 'X.9', q: -1 });
  const m = msgs(validate(ctx));
  assert.deepEqual(m, [
    'Kode pekerjaan duplikat: item I.2 “Pembersihan-lapangan.” sama dengan item I.1 (AHSP 1.1.1.1 di bagian yang sama). Pastikan tidak terhitung dua kali.',
    'Koefisien X.9 (X.9) di AHSP 1.1.1.1 “Pembersihan 1 m2 lapangan” negatif (-1).',
    'Kode HSD X.9 (X.9) yang dipakai AHSP 1.1.1.1 “Pembersihan 1 m2 lapangan” tidak ditemukan di Harga dasar.',
    'Harga upah Pekerja (L.01) belum diisi.',
    'Kode HSD duplikat: L.04 tercantum 2 kali di Harga dasar.',
  ]);
});

test('concrete grades: f\'c values and K grades', () => {
  const cases = [
    ["Pembuatan 1 m3 beton mutu K-250 untuk kolom", 20.8],
    ["beton f'c 20 MPa", 20],
    ["beton fc' 25 MPa", 25],
    ['mortar fc’ 5,2 MPa', 5.2],
    ['beton K 175', 14.5],
    ['beton k-250', 0],
    ['Pembesian 10 kg', 0],
  ];
  for (const [t, want] of cases) assert.equal(grade(t), want, t);
});

test('technical rules: grade mismatch, reinforcement and formwork ratios, finishes, safety item', () => {
  const col = (kg) => [
    ['2.2.1.2', 1, "Beton kolom f'c 25"],
    ['2.3.1.1', kg, 'Pembesian kolom'],
  ];
  const tech = (v) => msgs(v).filter((m) => /Elemen|uraian|Luas/.test(m));
  assert.deepEqual(tech(validate(project(col(50)))), [
    "item I.1 “Beton kolom f'c 25”: uraian menyebut f'c 25 MPa, tetapi AHSP yang dipakai (2.2.1.2) bermutu f'c 20,8 MPa. Pilih AHSP yang sesuai mutu rencana.",
    'Elemen kolom: rasio pembesian 50 kg/m³ beton di luar kisaran wajar (±60–300 kg/m³). Periksa volume pembesian atau beton.',
  ]);
  for (const kg of [60, 300]) assert.equal(tech(validate(project(col(kg)))).filter((m) => m.includes('rasio')).length, 0, String(kg));
  assert.deepEqual(tech(validate(project([['2.2.1.1', 4, 'Beton kolom lantai 2']]))), [
    'Elemen kolom lantai 2: ada pengecoran beton tetapi tidak ada item pembesian/bekisting. Periksa apakah item tersebut terlewat.',
  ]);
  assert.deepEqual(
    tech(validate(project([['3.6.1.3', 10, 'Pasangan dinding bata merah'], ['3.3.1.1', 24, 'Plesteran dinding']]))),
    ['Luas plesteran 24 m² melebihi ±2,3 × luas pasangan dinding (10 m²). Plesteran maksimal 2 sisi dinding (ditambah sedikit untuk sponengan dan beton).'],
  );
  const smkk = (rows) => validate(project(rows)).I.some((f) => f.m.startsWith('Belum ada item biaya penerapan SMKK'));
  assert.equal(smkk([['1.1.1.1', 1, 'Pembersihan']]), true);
  assert.equal(smkk([['1.1.1.1', 1, 'Pembersihan'], ['10.1.1', 1, 'Biaya penerapan SMKK']]), false);
});

test('integrity: the recomputation agrees with the estimate, and a wrong amount is found', () => {
  const ctx = project([['2.2.1.1', 3.3333, 'Beton kolom'], ['2.3.1.1', 412.5, 'Pembesian kolom']], { rhs: 100, oh: 12.5 });
  const est = calc(ctx);
  const D = indep(ctx.rec);
  assert.equal(D.it, est.sub);
  assert.equal(D.total, est.total);
  assert.equal(validate(ctx, { est }).I.filter((f) => f.cat === 'Integritas').length, 0);
  est.rows[1].j += 7;
  est.gs[0].sum += 7;
  est.sub += 7;
  const bad = validate(ctx, { est }).I.filter((f) => f.cat === 'Integritas');
  assert.ok(bad.length >= 3 && bad.every((f) => f.sv === 'k'));
  assert.ok(bad.some((f) => f.ri === 1 && f.m.startsWith('Jumlah item I.2 “Pembesian kolom”: aplikasi')));
});

test('project data is checked only with the final level', () => {
  const ctx = project([['1.1.1.1', 1, 'Pembersihan']], { proyek: ' ', lok: '', pj: '' });
  const p3 = (v) => v.I.filter((f) => f.lv === 3).map((f) => f.m);
  assert.deepEqual(p3(validate(ctx)), ['Nama proyek belum diisi.', 'Lokasi proyek belum diisi.', 'Nama penyusun untuk tanda tangan belum diisi (tab Rekap).']);
  assert.deepEqual(p3(validate(ctx, { full: false })), []);
});

test('a reconstructed analysis names the document of the loaded database', () => {
  const raw = miniRaw();
  raw.src = { n: 'AHSP Uji', r: 'Surat Uji 7/2030' };
  const ctx = project([['1.1.1.1', 2, 'Pembersihan']], {}, raw);
  ctx.rec.ahsp.find((a) => a.k === '1.1.1.1').r = 1;
  const f = validate(ctx).I.find((x) => x.cat === 'Sumber data');
  assert.equal(f.lv * 10 + (f.sv === 'p'), 21);
  assert.ok(f.m.endsWith('Cocokkan dengan dokumen Surat Uji 7/2030 bila dipakai untuk dokumen resmi.'), f.m);
});
