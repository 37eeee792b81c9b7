// Bringing outside data into a project as a user does: a BQ workbook and a CSV work list into the
// RAB (from the start page, the ribbon and the RAB sheet), a regional price list into the basic
// prices, and a DXF drawing into the volume details of a row. Every malformed file gives its
// message and leaves the stored project exactly as it was.
import ExcelJS from 'exceljs';
import { test, expect } from '../fixtures.js';
import { openSeeded } from '../seeded.js';

test.describe.configure({ timeout: 150_000 });

// Prices of the components of analysis 3.6.1.3 (brick wall, m2), so that imported walls are priced.
const PRICES = {
  'L.01': 100000, 'L.02': 120000, 'L.03': 130000, 'L.04': 150000, 'M.0036': 800, 'M.0134': 1500, 'M.0034': 250000,
};
const RECORD = {
  dbv: 'lama',
  set: { oh: 10, ppn: 11, proyek: 'Gudang Pak Rudi' },
  hsd: Object.entries(PRICES).map(([k, h]) => ({ k, n: k === 'L.01' ? 'Pekerja' : k, s: k.startsWith('L.') ? 'OH' : '-', h })),
  rab: [{ id: 'rlama', a: '3.6.1.3', v: 5, b: 'b1', u: 'Dinding lama' }],
  bag: [{ id: 'b1', n: 'Pekerjaan Dinding' }],
};

/** A workbook as an owner's consultant sends it: title rows, header in capitals, groups, totals. */
async function bqWorkbook(rows, sheet = 'BQ') {
  const wb = new ExcelJS.Workbook();
  const ws = wb.addWorksheet(sheet);
  for (const r of rows) ws.addRow(r);
  return Buffer.from(await wb.xlsx.writeBuffer());
}

const BQ_ROWS = [
  ['DAFTAR KUANTITAS DAN HARGA'],
  ['Pekerjaan: Gudang <b>Pak</b> Rudi'],
  ['NO', 'URAIAN PEKERJAAN', 'SAT', 'VOLUME', 'HARGA SATUAN', 'JUMLAH HARGA'],
  ['I.', 'PEKERJAAN TANAH'],
  [1, 'Galian tanah biasa sedalam 1 m', 'm3', 12.5],
  [2, 'Urugan pasir bawah lantai', 'm3', { formula: '1.5*2', result: 3 }],
  ['', 'JUMLAH PEKERJAAN TANAH', '', 15.5],
  ['II.', 'PEKERJAAN DINDING'],
  [1, 'Pasangan dinding bata merah 1 batu', 'm2', '42,75'],
  [2, 'Pekerjaan <img src=x onerror=alert(1)> qwerty', 'ls', 1],
  ['', 'PPN 11%'],
];

const frameOf = (page) => page.frameLocator('#legacy');
const importDialog = (root) => root.getByRole('dialog', { name: 'Impor daftar pekerjaan dari tabel Excel / CSV' });

test('a BQ workbook becomes RAB rows through the start page, after the review', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Dari Excel / CSV', exact: true }).click();
  const fr = frameOf(page);
  const dlg = importDialog(fr);
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  await dlg.locator('input[type=file]').setInputFiles({ name: 'BQ Gudang.xlsx', mimeType: 'application/octet-stream', buffer: await bqWorkbook(BQ_ROWS) });
  await expect(dlg.getByRole('status')).toHaveText('4 item bervolume dalam 2 kelompok · 3 punya AHSP · 3 akan diimpor · baris kuning perlu dipilih AHSP-nya', { timeout: 30_000 });
  await expect(dlg.getByLabel('Baris judul')).toHaveValue('3');
  await expect(dlg.getByLabel('Uraian', { exact: true })).toHaveValue('1');
  await expect(dlg.locator('tr.imp-g')).toHaveText(['PEKERJAAN TANAH', 'PEKERJAAN DINDING']);
  await expect(dlg.locator('.imp-t')).not.toContainText('JUMLAH PEKERJAAN TANAH');
  // the hostile description is shown as text, and its row waits for a manual choice
  const odd = dlg.locator('tr.imp-no');
  await expect(odd).toContainText('Pekerjaan <img src=x onerror=alert(1)> qwerty');
  await expect(odd).toContainText('belum ada yang cocok, pilih manual');
  await expect(odd.getByRole('checkbox')).toBeDisabled();
  await expect(dlg.locator('img')).toHaveCount(0);
  // a stricter threshold re-reads the list
  await dlg.getByLabel('Batas kecocokan otomatis').selectOption({ label: 'Ketat (0,55)' });
  await expect(dlg.getByRole('status')).toContainText('4 item bervolume dalam 2 kelompok');

  await dlg.getByRole('button', { name: 'Terapkan ke RAB' }).click();
  await expect(dlg).toBeHidden();
  await expect(fr.locator('.toast')).toHaveText(/^3 pekerjaan diimpor, 1 baris dilewati\. Periksa tab Validasi & audit\.$/);
  await expect(fr.locator('#view')).toHaveAttribute('data-tab', 'rab');
  const rows = fr.locator('#view tr.it');
  await expect(rows).toHaveCount(3);
  expect(await fr.locator('#view input.sn').evaluateAll((els) => els.map((e) => e.value))).toEqual(['Pekerjaan Persiapan', 'Pekerjaan Tanah', 'Pekerjaan Dinding']);
  await expect(rows.nth(0).getByRole('textbox', { name: 'Uraian pekerjaan' })).toHaveText('Galian tanah biasa sedalam 1 m');
  await expect(rows.nth(2).getByRole('textbox', { name: 'Volume' })).toHaveText('42,75');
  await expect.poll(async () => {
    const entries = await app.invoke('project_entries', { prefix: 'legacy.ls' });
    const rec = JSON.parse(entries.find((e) => e.key === 'rab-ahsp-v1').value);
    return rec.rab.map((r) => [r.v, r.vs, !!r.a]);
  }, { timeout: 20_000 }).toEqual([[12.5, 'impor Excel', true], [3, 'impor Excel', true], [42.75, 'impor Excel', true]]);
});

test('a CSV work list through the ribbon replaces the RAB after keeping a version, and the rows are priced', async ({ app, cleanPage: page }) => {
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
  await page.waitForFunction(() => !!document.getElementById('legacy')?.contentWindow?.TRX);
  const fr = frameOf(page);
  await page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.hsdSet([{ k: 'L.01', h: 100000 }, { k: 'L.02', h: 120000 }]));
  await page.locator('[data-rtab="perencanaan"]').click();
  await page.getByRole('toolbar', { name: 'Ribbon' }).getByRole('button', { name: 'Impor RAB dari Excel/CSV', exact: true }).click();
  const dlg = importDialog(fr);
  await expect(dlg).toBeVisible({ timeout: 20_000 });
  const csv = '\ufeffKode;Uraian;Satuan;Volume\n;PEKERJAAN DINDING;;\n3.6.1.3;Dinding bata gudang;m2;"1.250,5"\n;Sub total;;1250\n';
  await dlg.locator('input[type=file]').setInputFiles({ name: 'daftar.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
  await expect(dlg.getByRole('status')).toHaveText('1 item bervolume dalam 1 kelompok · 1 punya AHSP · 1 akan diimpor', { timeout: 30_000 });
  await expect(dlg.locator('.imp-t tbody')).toContainText('kode');
  await dlg.getByLabel('Ganti semua pekerjaan (RAB lama disimpan sebagai versi)').check();
  await dlg.getByRole('button', { name: 'Terapkan ke RAB' }).click();
  await expect(fr.locator('.toast')).toHaveText('1 pekerjaan diimpor. Periksa tab Validasi & audit.');
  const row = fr.locator('#view tr.it');
  await expect(row).toHaveCount(1);
  await expect(row.getByRole('textbox', { name: 'Volume' })).toHaveText('1250,5');
  await expect(row.locator('td.num').nth(1)).not.toHaveText('Rp 0');
  await page.evaluate(() => document.getElementById('legacy').contentWindow.TRX.go('aman'));
  await expect(fr.locator('#view')).toContainText('Otomatis sebelum impor RAB dari Excel', { timeout: 20_000 });
});

test('replace mode stops when the safety version cannot be kept', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, RECORD);
  await page.evaluate(async () => {
    const { svc } = await import('./state.js');
    svc.saveVersion = () => Promise.reject(new Error('penyimpanan penuh'));
  });
  const before = await page.evaluate(() => localStorage.getItem('rab-ahsp-v1'));
  await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
  await page.getByRole('button', { name: 'Impor dari Excel/CSV' }).click();
  const dlg = importDialog(page);
  await dlg.locator('input[type=file]').setInputFiles({ name: 'a.csv', mimeType: 'text/csv', buffer: Buffer.from('Kode,Uraian,Sat,Vol\n3.6.1.3,Dinding,m2,3\n') });
  await expect(dlg.getByRole('status')).toContainText('1 akan diimpor', { timeout: 30_000 });
  await dlg.getByLabel('Ganti semua pekerjaan (RAB lama disimpan sebagai versi)').check();
  await dlg.getByRole('button', { name: 'Terapkan ke RAB' }).click();
  await expect(dlg.getByRole('alert')).toHaveText('Versi cadangan gagal disimpan, sehingga RAB lama tidak diganti. Tidak ada yang diubah.');
  await page.waitForTimeout(700);
  expect(await page.evaluate(() => localStorage.getItem('rab-ahsp-v1'))).toBe(before);
  await expect(page.locator('#view tr.it')).toHaveCount(1);
});

// Malformed and hostile files: each reader says what is wrong and changes nothing.
const broken = async () => (await bqWorkbook(BQ_ROWS)).subarray(0, 900);
const MALFORMED = [
  { what: 'a broken workbook', dialog: 'rab', file: async () => ({ name: 'rusak.xlsx', buffer: Buffer.from(await broken()) }), msg: /^File ini bukan workbook \.xlsx yang utuh/ },
  { what: 'an empty CSV', dialog: 'rab', file: async () => ({ name: 'kosong.csv', buffer: Buffer.alloc(0) }), msg: /^File tidak berisi baris data\.$/ },
  { what: 'a binary file named CSV', dialog: 'ssh', file: async () => ({ name: 'harga.csv', buffer: Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 131) % 256)) }), msg: /^File ini bukan teks CSV\./ },
  { what: 'an .xls that is no workbook', dialog: 'ssh', file: async () => ({ name: 'harga.xls', buffer: Buffer.from([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, ...Array(600).fill(7)]) }), msg: /^File tidak bisa dibaca\.$/ },
  { what: 'a binary DXF', dialog: 'dxf', file: async () => ({ name: 'denah.dxf', buffer: Buffer.concat([Buffer.from('AutoCAD Binary DXF\r\n\x1a\x00'), Buffer.alloc(200, 1)]) }), msg: /^File DXF biner belum didukung\. Simpan ulang sebagai DXF ASCII\.$/ },
  { what: 'a DXF without entities', dialog: 'dxf', file: async () => ({ name: 'kosong.dxf', buffer: Buffer.from('0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n') }), msg: /^Bagian ENTITIES tidak ditemukan/ },
  { what: 'a reader library that cannot be loaded', dialog: 'rab', block: '**/vendor/exceljs.min.js', file: async () => ({ name: 'bq.xlsx', buffer: await bqWorkbook(BQ_ROWS) }), msg: /^Modul Excel gagal dimuat\. Periksa koneksi internet\.$/ },
  { what: 'a reader that never answers', dialog: 'rab', stall: true, file: async () => ({ name: 'lambat.xlsx', buffer: await bqWorkbook(BQ_ROWS) }), msg: /^File terlalu lama dibaca \(lebih dari 2 detik\) sehingga dibatalkan\./ },
];

const OPEN = {
  rab: async (page) => {
    await page.locator('#tabs').getByRole('tab', { name: 'RAB', exact: true }).click();
    await page.getByRole('button', { name: 'Impor dari Excel/CSV' }).click();
    return importDialog(page);
  },
  ssh: async (page) => {
    await page.locator('#tabs').getByRole('tab', { name: 'Harga dasar', exact: true }).click();
    await page.getByRole('button', { name: 'Impor HSPK/SSH (Excel)' }).click();
    return page.getByRole('dialog', { name: 'Impor daftar harga HSPK / SSH dari Excel' });
  },
  dxf: async (page) => {
    await page.locator('#tabs').getByRole('tab', { name: 'Volume', exact: true }).click();
    const card = page.locator('details.vcard').first();
    if (!(await card.evaluate((d) => d.open))) await card.locator('summary').click();
    await card.getByRole('button', { name: 'Ambil dari DXF' }).click();
    return page.getByRole('dialog', { name: /^Ambil volume dari gambar DXF/ });
  },
};

test('malformed, hostile and endless files give their message and leave the project as it was', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, RECORD);
  const before = await page.evaluate(() => localStorage.getItem('rab-ahsp-v1'));
  for (const c of MALFORMED) {
    await page.evaluate((stall) => {
      globalThis.TARUMESA_TEST_READ_STALL = stall;
      globalThis.TARUMESA_TEST_READ_TIMEOUT = stall ? 2000 : 0;
    }, !!c.stall);
    if (c.block) await page.route(c.block, (r) => r.abort());
    const dlg = await OPEN[c.dialog](page);
    await expect(dlg, c.what).toBeVisible();
    await dlg.locator('input[type=file]').setInputFiles({ mimeType: 'application/octet-stream', ...(await c.file()) });
    await expect(dlg.getByRole('alert'), c.what).toHaveText(c.msg, { timeout: 20_000 });
    await expect(dlg.locator('.imp-fn'), c.what).toContainText('tidak diimpor');
    await dlg.getByRole('button', { name: 'Tutup' }).click();
    await expect(dlg).toBeHidden();
    if (c.block) await page.unroute(c.block);
  }
  await page.waitForTimeout(700);
  expect(await page.evaluate(() => localStorage.getItem('rab-ahsp-v1'))).toBe(before);
});

test('a regional price list updates the matched basic prices after the review', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, RECORD);
  const dlg = await OPEN.ssh(page);
  const file = await bqWorkbook([
    ['STANDAR SATUAN HARGA 2026'],
    ['No', 'Nama Barang', 'Satuan', 'Harga (Rp)'],
    [1, 'Pekerja', 'OH', 'Rp 135.000'],
    [2, 'Semen Portland', 'zak', 78000],
    [3, 'Mandor <script>', 'OH', 0],
  ], 'SSH');
  await dlg.locator('input[type=file]').setInputFiles({ name: 'SSH Kabupaten Contoh 2026.xlsx', mimeType: 'application/octet-stream', buffer: file });
  await expect(dlg.getByRole('status')).toHaveText('2 baris harga, 1 cocok dengan komponen aplikasi, 1 dipilih.', { timeout: 30_000 });
  await expect(dlg.locator('.imp-t tbody tr')).toHaveCount(1);
  await dlg.getByLabel('Tampilkan yang tidak cocok').check();
  await expect(dlg.locator('.imp-t tbody tr')).toHaveCount(2);
  await expect(dlg.locator('.imp-t tbody')).toContainText('tidak ada yang cocok');
  await dlg.getByRole('button', { name: 'Terapkan harga terpilih' }).click();
  await expect(page.locator('.toast')).toHaveText('1 harga dasar diperbarui dari file HSPK/SSH.');
  await expect.poll(() => page.evaluate(() => {
    const rec = JSON.parse(localStorage.getItem('rab-ahsp-v1'));
    return [rec.hsd.find((e) => e.k === 'L.01').h, rec.set.sa?.['L.01']];
  })).toEqual([135000, 'HSPK/SSH: SSH Kabupaten Contoh 2026']);
});

const DXF = [
  '0', 'SECTION', '2', 'HEADER', '9', '$INSUNITS', '70', '4', '0', 'ENDSEC',
  '0', 'SECTION', '2', 'ENTITIES',
  '0', 'LWPOLYLINE', '8', 'DINDING <b>A</b>', '90', '2', '70', '0', '10', '0', '20', '0', '10', '4000', '20', '0',
  '0', 'LINE', '8', 'DINDING <b>A</b>', '10', '0', '20', '1000', '11', '2000', '21', '1000',
  '0', 'CIRCLE', '8', 'KOLOM', '10', '0', '20', '0', '40', '100',
  '0', 'LINE', '8', 'DINDING <b>A</b>', '67', '1', '10', '0', '20', '0', '11', '9000', '21', '0',
  '0', 'ENDSEC', '0', 'EOF', '',
].join('\r\n');

test('a DXF drawing adds detail lines to a row', async ({ app, cleanPage: page }) => {
  await openSeeded(page, app, RECORD);
  const dlg = await OPEN.dxf(page);
  await expect(dlg).toContainText('Dinding lama (m2)');
  await dlg.locator('input[type=file]').setInputFiles({ name: 'denah.dxf', mimeType: 'application/octet-stream', buffer: Buffer.from(DXF) });
  await expect(dlg.locator('.imp-info')).toHaveText('terbaca dari file: mm · 2 layer · 4 objek · 1 objek paper space diabaikan', { timeout: 20_000 });
  const wall = dlg.locator('tr', { hasText: 'DINDING <b>A</b>' });
  await expect(wall.locator('td').nth(2)).toHaveText('6,000');
  await expect(dlg.locator('b', { hasText: /^A$/ })).toHaveCount(0);
  await expect(dlg.getByRole('button', { name: 'Tambahkan ke rincian volume' })).toBeDisabled();
  await wall.getByRole('checkbox').check();
  await wall.getByLabel(/^Dikali/).pressSequentially('3');
  await expect(wall.locator('.imp-res')).toHaveText('18,000');
  await dlg.getByRole('button', { name: 'Tambahkan ke rincian volume' }).click();
  await expect(page.locator('.toast')).toHaveText('1 baris dari DXF ditambahkan. Volume sekarang 23.');
  await expect.poll(() => page.evaluate(() => {
    const row = JSON.parse(localStorage.getItem('rab-ahsp-v1')).rab[0];
    return [row.vm, row.v, (row.bv || []).map((l) => [l.d, l.p, l.l])];
  })).toEqual(['r', 23, [['Volume awal', '', ''], ['DXF layer DINDING <b>A</b> – panjang', '6', '3']]]);
  await expect(page.locator('details.vcard[open] tr[data-j]')).toHaveCount(2);
});
