import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calc, unit, bulat } from '../../../../../ui/legacy/core/estimate/calc.js';
import { createCtx, buildHM } from '../../../../../ui/legacy/core/estimate/record.js';
import { xlBook, bqBook, TAB_ORDER, headLines } from '../../../../../ui/legacy/core/export/book.js';
import { cellValue, DATA_ROW } from '../../../../../ui/legacy/core/export/sheet.js';
import { exportCtx } from './fixture.js';
import { plan } from '../../../../../ui/legacy/core/plan/plan.js';

const NOW = new Date(2026, 2, 5, 9, 7);
const opts = (o = {}) => ({ now: NOW, hd: '#1f4e79', srcOf: (e) => `sumber ${e.k}`, code: 'ABCD-123', ...o });

function build(set, o) {
  const ctx = exportCtx(set);
  const est = calc(ctx);
  return { ctx, est, ...xlBook(ctx, est, opts(o)) };
}

const sheetOf = (book, name) => book.sheets.find((s) => s.name === name);
/** The row (number and cells) whose column `c` (1-based) holds `text`. */
function line(sheet, text, c = 2) {
  const i = sheet.rows.findIndex((r) => cellValue(r.c[c - 1]) === text);
  assert.ok(i >= 0, `${sheet.name}: no line "${text}"`);
  return { n: DATA_ROW + i, c: sheet.rows[i].c, row: sheet.rows[i] };
}
const allText = (book) => JSON.stringify(book.sheets.map((s) => s.rows));

test('sheets in tab order, named after the project, with the project lines and footer', () => {
  const { book, name } = build();
  assert.equal(name, 'RAB Rumah Tipe 45 Blok A.xlsx');
  assert.deepEqual(book.sheets.map((s) => s.name), TAB_ORDER.filter((n) => n !== 'SMKK'));
  assert.deepEqual(book.head, ['Pekerjaan: Rumah Tipe 45 / Blok A', 'Lokasi: Kota Bandung   ·   Tahun anggaran: 2026']);
  assert.equal(book.hd, 'FF1F4E79');
  assert.equal(book.paper, 9);
  assert.deepEqual(headLines({}), ['Pekerjaan: -', '']);
  const withSmkk = build({}, { smkk: [{ n: 'Penyiapan RKK', lines: [{ u: 'Pembuatan dokumen RKK', s: 'set', v: 1, h: 500000 }] }] }).book;
  assert.deepEqual(withSmkk.sheets.map((s) => s.name), TAB_ORDER);
  const smkk = sheetOf(withSmkk, 'SMKK');
  assert.equal(cellValue(line(smkk, 'Total biaya penerapan SMKK').c[5]), 500000);
  const amp = build({ proyek: 'Toko & Gudang', ppr: 'F4' }).book;
  assert.equal(amp.footer, 'Toko && Gudang');
  const cases = [
    ['2024 Gedung Serbaguna', '&"-,Regular"2024 Gedung Serbaguna'],
    ['12&13 Ruko', '&"-,Regular"12&&13 Ruko'],
    [' 7  Rumah', '&"-,Regular"7 Rumah'],
    ['Rumah 45', 'Rumah 45'],
  ];
  for (const [proyek, want] of cases) assert.equal(build({ proyek }).book.footer, want, proyek);
  assert.equal(amp.paper, 14);
});

test('totals of RAB and recap carry the program\'s figures and refer to the parameters', () => {
  const { book, est } = build();
  for (const [name, c] of [['RAB', 6], ['Rekap', 2]]) {
    const sh = sheetOf(book, name);
    const v = c + 1;
    assert.equal(cellValue(line(sh, 'Jumlah', c).c[v - 1]), est.sub, name);
    const ppn = line(sh, 'PPN', c).c[v - 1];
    assert.match(ppn.f, /^ROUND\([A-Z]\d+\*Parameter!\$B\$7\/100,0\)$/);
    assert.equal(ppn.r, est.ppn);
    assert.equal(cellValue(line(sh, 'Total', c).c[v - 1]), est.total);
    const rounded = line(sh, 'Dibulatkan', c).c[v - 1];
    assert.match(rounded.f, /^ROUND\([A-Z]\d+,-3\)$/);
    assert.equal(rounded.r, bulat(est.total));
  }
  const rekap = sheetOf(book, 'Rekap');
  assert.equal(cellValue(rekap.rows[0].c[2]), est.gs[0].sum);
  assert.match(rekap.rows[0].c[2].f, /^RAB!G\d+$/);
  assert.ok(allText(book).includes('Terbilang: Tiga belas juta empat ratus tujuh puluh dua ribu rupiah'));
});

test('each analysis: price references, kind sums, BU&K from the parameter and the rounded unit price of the program', () => {
  const { book, ctx, est } = build();
  const ahsp = sheetOf(book, 'AHSP');
  const hd = sheetOf(book, 'Harga dasar');
  const semen = line(hd, 'M.0001', 1);
  const cementLine = line(ahsp, 'Semen Portland');
  assert.equal(cementLine.c[5].f, `'Harga dasar'!D${semen.n}`);
  assert.equal(cementLine.c[6].f, `ROUND(E${cementLine.n}*F${cementLine.n},2)`);
  assert.equal(cementLine.c[6].r, 230 * 1500);
  const e = line(ahsp, 'E. Biaya umum dan keuntungan (BU&K) × D');
  assert.match(e.c[6].f, /^ROUND\(G\d+\*Parameter!\$B\$6\/100,2\)$/);
  const rounded = ahsp.rows.filter((r) => r.c[1] === 'Harga satuan dipakai di RAB (dibulatkan sesuai Parameter)');
  assert.equal(rounded.length, est.used.length);
  assert.match(rounded[0].c[6].f, /^IF\(Parameter!\$B\$8>0,ROUND\(G\d+\/Parameter!\$B\$8,0\)\*Parameter!\$B\$8,G\d+\)$/);
  const hsp = sheetOf(book, 'HSP');
  est.used.forEach((a, i) => {
    assert.equal(rounded[i].c[6].r, unit(ctx, a), a.k);
    assert.equal(cellValue(hsp.rows[i].c[9]), unit(ctx, a), a.k);
    assert.equal(hsp.rows[i].c[1], a.k);
  });
  // the user analysis is marked, the group line spans B to G
  const head = line(ahsp, 'AM.001 Urugan pasir, sendiri (per m3) [Manual]');
  assert.deepEqual([head.row.s, head.row.m], ['g', [2, 7]]);
});

test('a kind without components shows its heading and the constant 0; a missing price shows the note and 0', () => {
  const { book } = build();
  const ahsp = sheetOf(book, 'AHSP');
  // the first analysis (AM.001) has no equipment
  const eq = line(ahsp, 'Jumlah harga peralatan');
  assert.equal(eq.c[6], 0);
  assert.equal(ahsp.rows[eq.n - DATA_ROW - 1].c[1], 'C. Peralatan');
  const hd = sheetOf(book, 'Harga dasar');
  const missing = line(hd, 'M.0009', 1);
  assert.deepEqual(missing.c.slice(1, 5), ['(tidak ada di harga dasar)', '', 0, 'Bahan']);
  // kinds in order A, B, C, each headed once, codes in natural order
  const codes = hd.rows.map((r) => (r.s === 'g' ? r.c[1] : r.c[0]));
  assert.deepEqual(codes, ['UPAH TENAGA KERJA', 'L.01', 'L.02', 'BAHAN', 'M.0001', 'M.0002', 'M.0003', 'M.0009', 'PERALATAN', 'E.01']);
  assert.equal(line(hd, 'L.01', 1).c[5], 'sumber L.01');
});

test('with rounding step 1000 an F of 12.499,99 becomes 12.000, as in the program', () => {
  const ctx = createCtx(null, {
    set: { oh: 0, ppn: 0, rhs: 1000, proyek: 'X' },
    hsd: [{ k: 'M.1', n: 'Bahan', s: 'kg', h: 12499.99 }],
    ahsp: [{ k: '1.1', n: 'Item', s: 'm2', c: [{ k: 'M.1', q: 1 }] }],
    bag: [{ id: 'b', n: 'S' }],
    rab: [{ id: 'r', a: '1.1', v: 2, b: 'b' }],
  });
  buildHM(ctx);
  const { book } = xlBook(ctx, calc(ctx), opts());
  const ahsp = sheetOf(book, 'AHSP');
  assert.equal(cellValue(line(ahsp, 'F. Harga satuan pekerjaan (D + E)').c[6]), 12499.99);
  assert.equal(cellValue(line(ahsp, 'Harga satuan dipakai di RAB (dibulatkan sesuai Parameter)').c[6]), 12000);
  assert.equal(cellValue(line(sheetOf(book, 'RAB'), 'Jumlah', 6).c[6]), 24000);
});

test('volume lines: live formula per detail line, signed result, rounded total feeding the RAB', () => {
  const { book, est } = build();
  const vol = sheetOf(book, 'Volume');
  const door = line(vol, 'Pintu');
  assert.deepEqual(door.c.slice(2, 8), [1, 0.9, null, 2.1, null, 'Ya']);
  const n = door.n;
  assert.equal(door.c[8].f, `IF(H${n}="Ya",-1,1)*IF(G${n}<>"",G${n},IF(COUNT(C${n}:F${n})=0,0,PRODUCT(C${n}:F${n})))`);
  assert.ok(Math.abs(door.c[8].r + 1.89) < 1e-12);
  assert.equal(line(vol, '-').c[8].r, 3.69);
  const total = line(vol, 'Total volume');
  assert.match(total.c[8].f, /^ROUND\(SUM\(I\d+:I\d+\),4\)$/);
  assert.equal(total.c[8].r, 33.3);
  assert.equal(cellValue(line(vol, 'Volume langsung – gambar A-01').c[8]), 12.5);
  const rab = sheetOf(book, 'RAB');
  const wall = line(rab, 'Pasangan bata merah');
  assert.equal(wall.c[4].f, `Volume!I${total.n}`);
  assert.equal(wall.c[6].r, est.rows[2].j);
  // the sub-heading comes before its block, bold italic, once
  const sub = rab.rows.filter((r) => cellValue(r.c[1]) === 'Lantai 1');
  assert.equal(sub.length, 1);
  assert.deepEqual([sub[0].c[1].bold, sub[0].c[1].italic], [true, true]);
  // the row without analysis has price 0 and code "-"
  const none = line(rab, 'Tanpa analisa');
  assert.deepEqual([none.c[2], none.c[5], none.c[6].r], ['-', 0, 0]);
});

test('a section without rows appears on no sheet', () => {
  const { book } = build();
  assert.ok(!allText(book).includes('Kosong') && !allText(book).includes('KOSONG'));
});

test('materials are grouped with subtotals; labour and equipment come from the needs without a plan', () => {
  const { book, est, ctx } = build();
  const mat = sheetOf(book, 'Material');
  const groups = mat.rows.filter((r) => r.s === 'g').map((r) => [r.c[0], r.c[2]]);
  assert.deepEqual(groups, [['I', 'SEMEN, AGREGAT, DAN AIR'], ['II', 'BATA, DINDING, DAN PLAFON'], ['III', 'LAIN-LAIN']]);
  const total = cellValue(line(mat, 'Total biaya material', 3).c[6]);
  // each line in whole rupiah from the quantity as shown (four decimals)
  const want = ['M.0001', 'M.0002', 'M.0003'].reduce((s, k) => s + Math.round(Number(est.need[k].toFixed(4)) * ctx.HM.get(k).h), 0);
  assert.equal(total, want);
  const tk = sheetOf(book, 'Tenaga kerja');
  assert.deepEqual(tk.rows.slice(0, 2).map((r) => [r.c[1], r.c[4], r.c[7]]), [['L.01', Number(est.need['L.01'].toFixed(4)), null], ['L.02', Number(est.need['L.02'].toFixed(4)), null]]);
  assert.ok(!allText(book).includes('Durasi dan tenaga kerja per pekerjaan'));
  assert.equal(sheetOf(book, 'Jadwal & Kurva S').rows.length, 0);
  const alat = sheetOf(book, 'Alat');
  assert.equal(cellValue(line(alat, 'Total biaya', 3).c[6]), Math.round(Number(est.need['E.01'].toFixed(4)) * 85000));
});

test('with a plan: peaks, crews, schedule lines and weekly weights that guard a zero RAB sum', () => {
  const ctx = exportCtx();
  const est = calc(ctx);
  const o = est.rows[1];
  const plan = {
    res: {
      'L.01|Pekerja': { k: 'L.01', n: 'Pekerja', s: 'OH', h: 120000, t: 'A', q: 10, peak: 4 },
      'E.01|Concrete mixer': { k: 'E.01', n: 'Concrete mixer', s: 'jam', h: 85000, t: 'C', q: 0.75, peak: 1 },
    },
    it: [{ o, A: { lab: [] }, D: 3, s: 2, e: 4, crew: [['L.01|Pekerja', 2]] }, { o: est.rows[3], A: null, D: 0, s: 0, e: 0 }],
    wof: (d) => (d < 7 ? 1 : 2),
    wk: [est.sub * 0.25, est.sub * 0.75],
    cal: false,
  };
  const { book } = xlBook(ctx, est, opts({ plan }));
  const tk = sheetOf(book, 'Tenaga kerja');
  assert.deepEqual(tk.rows[0].c.slice(1, 5).concat(tk.rows[0].c[7]), ['L.01', 'Pekerja', 'OH', 10, 4]);
  const crew = line(tk, 'Lantai kerja, t=5 cm – 3 hari', 3);
  assert.deepEqual([crew.c[3], crew.row.m], ['2 Pekerja', [4, 8]]);
  const jd = sheetOf(book, 'Jadwal & Kurva S');
  assert.deepEqual(jd.rows[0].c, [2, 'Lantai kerja, t=5 cm', 3, 'm3', 3, 2, 4, '1']);
  const weeks = jd.rows.filter((r) => typeof r.c[0] === 'number' && r.c[2]?.f);
  assert.equal(weeks.length, 2);
  assert.match(weeks[0].c[2].f, /^IF\(RAB!\$G\$\d+=0,0,B\d+\/RAB!\$G\$\d+\*100\)$/);
  assert.deepEqual(weeks.map((r) => Math.round(r.c[3].r)), [25, 100]);
  assert.equal(weeks[1].c[3].f, `D${DATA_ROW + jd.rows.indexOf(weeks[0])}+C${DATA_ROW + jd.rows.indexOf(weeks[1])}`);
});

test('with the computed plan: dated schedule lines, weekly weights to 100 %, labour peaks and crews', () => {
  const ctx = exportCtx({ jd: { v2: 1, tm: '2026-01-05' } });
  const est = calc(ctx);
  const p = plan(ctx, est);
  const { book } = xlBook(ctx, est, opts({ plan: p }));
  const jd = sheetOf(book, 'Jadwal & Kurva S');
  assert.equal(jd.cols.at(-1).t, 'Tanggal mulai');
  // Urugan days 1-4 from Monday 5 January; the sections follow by their relations.
  assert.deepEqual(jd.rows.slice(0, 3).map((r) => r.c), [
    [1, 'Urugan pasir, sendiri', 12.5, 'm3', 4, 1, 4, '5 Januari 2026'],
    [2, 'Lantai kerja, t=5 cm', 3, 'm3', 5, 3, 7, '7 Januari 2026'],
    [1, 'Pasangan bata merah', 33.3, 'm2', 10, 8, 17, '13 Januari 2026'],
  ]);
  const weeks = jd.rows.filter((r) => typeof r.c[0] === 'number' && r.c[2]?.f);
  assert.equal(weeks.length, p.W);
  assert.ok(Math.abs(weeks.at(-1).c[3].r - 100) < 1e-9);
  const tk = sheetOf(book, 'Tenaga kerja');
  assert.equal(tk.rows[0].c[7], p.res['L.01|Pekerja'].peak);
  assert.ok(allText(book).includes('Durasi dan tenaga kerja per pekerjaan'));
});

test('a draft: file name, Info status; a checked estimate shows its verification code', () => {
  const draft = build({}, { draft: true, k: 3 });
  assert.equal(draft.name, 'DRAF RAB Rumah Tipe 45 Blok A.xlsx');
  assert.equal(draft.book.titleColor, 'FFB42318');
  assert.equal(draft.book.footer, 'Rumah Tipe 45 / Blok A – DRAF BELUM TERVALIDASI');
  const info = sheetOf(draft.book, 'Info');
  assert.deepEqual(info.rows.map((r) => r.c[0]), ['Aplikasi', 'Proyek', 'Dibuat', 'Status validasi', 'Cara kerja rumus']);
  assert.equal(info.rows[2].c[1], '5 Maret 2026 09.07');
  assert.equal(info.rows[3].c[1], 'DRAF – belum tervalidasi (3 kesalahan kritis)');
  const ok = sheetOf(build().book, 'Info');
  assert.equal(ok.rows[3].c[1], 'Lolos pemeriksaan otomatis · kode verifikasi ABCD-123');
  assert.equal(sheetOf(build({}, { code: '' }).book, 'Info').rows[3].c[1], 'Lolos pemeriksaan otomatis');
});

test('recap notes: numbered without their own bullets, hidden with "tidak"; the signer filled in', () => {
  const set = { rcat: '1. Harga sudah termasuk PPN\n\n- Volume dari gambar', ttdK: 'Bandung', ttdT: '2026-03-05', pembuat: 'CV Karya', pj: 'Ir. Sari', jab: 'Estimator' };
  const rekap = sheetOf(build(set).book, 'Rekap');
  const texts = rekap.rows.map((r) => cellValue(r.c[1]) ?? cellValue(r.c[2])).filter(Boolean);
  const at = texts.indexOf('Catatan:');
  assert.deepEqual(texts.slice(at, at + 8), ['Catatan:', '1. Harga sudah termasuk PPN', '2. Volume dari gambar', 'Bandung, 5 Maret 2026', 'Disusun oleh,', 'CV Karya', 'Ir. Sari', 'Estimator']);
  const hidden = sheetOf(build({ ...set, rcm: 'tidak' }).book, 'Rekap');
  assert.ok(!JSON.stringify(hidden.rows).includes('Catatan:'));
});

test('BQ: volumes as values, empty unlocked yellow price cells, totals by formula with the tax as a constant', () => {
  const ctx = exportCtx({ ppn: 11 });
  const est = calc(ctx);
  const { name, book } = bqBook(ctx, est, opts({ draft: true }));
  assert.equal(name, 'DRAF BQ Rumah Tipe 45 Blok A.xlsx');
  const [bq] = book.sheets;
  assert.equal(bq.name, 'BQ');
  const wall = line(bq, 'Pasangan bata merah');
  assert.deepEqual(wall.c.slice(2, 4), ['m2', 33.3]);
  assert.deepEqual(wall.c[4], { v: null, fill: 'FFFFF9E0', unlocked: true, k: 'rps' });
  assert.deepEqual(wall.c[5], { f: `ROUND(D${wall.n}*E${wall.n},0)`, r: 0 });
  const J = line(bq, 'Jumlah', 5);
  assert.equal(line(bq, 'PPN 11%', 5).c[5].f, `ROUND(F${J.n}*0.11,0)`);
  assert.equal(bq.rows.filter((r) => r.s === 'g').length, 2);
  assert.ok(line(bq, 'Isi kolom Harga satuan (berwarna kuning). Jumlah, subjumlah, PPN, dan total terhitung otomatis.'));
});
