// The written file read back with the workbook library: what a spreadsheet program will show.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import ExcelJS from 'exceljs';
import { calc } from '../../../../ui/legacy/core/estimate/calc.js';
import { xlBook, bqBook } from '../../../../ui/legacy/core/export/book.js';
import { writeXlsx } from '../../../../ui/legacy/export/xlsx-write.js';
import { exportCtx } from '../core/export/fixture.js';

const NOW = new Date(2026, 2, 5, 9, 7);

async function readBack(make, set, o = {}) {
  const ctx = exportCtx(set);
  const est = calc(ctx);
  const { book } = make(ctx, est, { now: NOW, hd: '#2b6cb0', srcOf: () => '', ...o });
  const wb = new ExcelJS.Workbook();
  await wb.xlsx.load(Buffer.from(await writeXlsx(ExcelJS, book)));
  return { wb, est };
}

const find = (ws, text, c = 2) => {
  let hit = null;
  ws.eachRow((row, n) => {
    if (!hit && row.getCell(c).value === text) hit = n;
  });
  assert.ok(hit, `${ws.name}: "${text}" not found`);
  return ws.getRow(hit);
};

test('title block, column titles, frozen rows, print titles, page setup, footer and tab colour', async () => {
  const { wb } = await readBack(xlBook, { ppr: 'F4', proyek: 'Toko & Gudang' });
  assert.deepEqual(wb.worksheets.map((w) => w.name), ['Rekap', 'RAB', 'Volume', 'HSP', 'AHSP', 'Harga dasar', 'Material', 'Tenaga kerja', 'Alat', 'Jadwal & Kurva S', 'Parameter', 'Info']);
  assert.equal(wb.creator, 'Tarumesa Cipta Karya');
  const ws = wb.getWorksheet('RAB');
  assert.equal(ws.getCell('A1').value, 'RENCANA ANGGARAN BIAYA (RAB)');
  assert.equal(ws.getCell('A1').font.size, 14);
  assert.equal(ws.getCell('A1').font.color.argb, 'FF2B6CB0');
  assert.equal(ws.getRow(1).height, 24);
  assert.equal(ws.getCell('A2').value, 'Pekerjaan: Toko & Gudang');
  assert.ok(ws.model.merges.includes('A1:G1') && ws.model.merges.includes('A3:G3'));
  const head = ws.getRow(5);
  assert.deepEqual(head.values.slice(1), ['No', 'Uraian pekerjaan', 'Kode AHSP', 'Satuan', 'Volume', 'Harga satuan (Rp)', 'Jumlah harga (Rp)']);
  assert.equal(head.getCell(2).fill.fgColor.argb, 'FF2B6CB0');
  assert.equal(head.getCell(2).font.color.argb, 'FFFFFFFF');
  assert.equal(ws.getColumn(2).width, 48);
  assert.deepEqual([ws.views[0].state, ws.views[0].ySplit, ws.views[0].showGridLines], ['frozen', 5, false]);
  assert.equal(ws.pageSetup.printTitlesRow, '5:5');
  assert.deepEqual([ws.pageSetup.paperSize, ws.pageSetup.orientation, ws.pageSetup.fitToWidth, ws.pageSetup.fitToHeight], [14, 'portrait', 1, 0]);
  assert.equal(ws.pageSetup.margins.left, 0.45);
  assert.equal(ws.headerFooter.oddFooter, '&L&8Toko && Gudang&RHalaman &P dari &N');
  assert.equal(ws.properties.tabColor.argb, 'FF2B6CB0');
  assert.equal(wb.getWorksheet('HSP').pageSetup.orientation, 'landscape');
});

test('formulas keep their results; row styles, formats and merges are written', async () => {
  const { wb, est } = await readBack(xlBook);
  const rab = wb.getWorksheet('RAB');
  const total = find(rab, 'Total', 6).getCell(7);
  assert.equal(total.value.result, est.total);
  assert.match(total.value.formula, /^G\d+\+G\d+$/);
  assert.equal(total.fill.fgColor.argb, 'FFFFF4CC');
  assert.equal(total.font.bold, true);
  const item = find(rab, 'Pasangan bata merah');
  assert.equal(item.getCell(6).numFmt, '#,##0.00;[Red]-#,##0.00');
  assert.equal(item.getCell(7).numFmt, '#,##0;[Red]-#,##0');
  assert.equal(item.getCell(5).numFmt, '#,##0.00##;[Red]-#,##0.00##');
  assert.equal(item.getCell(2).alignment.wrapText, true);
  assert.equal(item.getCell(6).alignment.horizontal, 'right');
  assert.equal(item.getCell(3).border.left.color.argb, 'FF8C97A5');
  // a text in a numeric column gets no number format
  const label = find(rab, 'Jumlah', 6).getCell(6);
  assert.notEqual(label.numFmt, '#,##0;[Red]-#,##0');
  const group = find(rab, 'PEKERJAAN TANAH');
  assert.deepEqual([group.getCell(2).font.bold, group.getCell(2).fill.fgColor.argb], [true, 'FFEAF0F7']);
  assert.ok(rab.model.merges.includes(`B${group.number}:G${group.number}`));
  const ahsp = wb.getWorksheet('AHSP');
  assert.equal(find(ahsp, 'Bata merah').getCell(5).numFmt, '0.0000');
  const note = find(wb.getWorksheet('Rekap'), 'Terbilang: Tiga belas juta empat ratus tujuh puluh dua ribu rupiah').getCell(2);
  assert.deepEqual([note.font.italic, note.font.size, note.border?.left], [true, 9, undefined]);
});

test('a draft has the mark in every title and the red title colour', async () => {
  const { wb } = await readBack(xlBook, {}, { draft: true, k: 2 });
  for (const ws of wb.worksheets) assert.ok(String(ws.getCell('A1').value).startsWith('DRAF – BELUM TERVALIDASI · '), ws.name);
  assert.equal(wb.getWorksheet('Rekap').getCell('A1').font.color.argb, 'FFB42318');
  assert.match(wb.getWorksheet('RAB').headerFooter.oddFooter, /– DRAF BELUM TERVALIDASI&R/);
});

test('the BQ price cells are empty, yellow, unlocked and formatted as money', async () => {
  const { wb } = await readBack(bqBook);
  const ws = wb.getWorksheet('BQ');
  const row = find(ws, 'Pasangan bata merah');
  const price = row.getCell(5);
  assert.equal(price.value, null);
  assert.equal(price.fill.fgColor.argb, 'FFFFF9E0');
  assert.equal(price.protection.locked, false);
  assert.equal(price.numFmt, '#,##0.00;[Red]-#,##0.00');
  assert.equal(row.getCell(6).value.formula, `ROUND(D${row.number}*E${row.number},0)`);
});
