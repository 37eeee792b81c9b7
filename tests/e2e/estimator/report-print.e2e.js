// The report tab in a real browser: which sections print and how they are numbered, and the
// report printed to PDF on the chosen paper with its page footer (read back with poppler).
import { test, expect } from '../fixtures.js';
import { passGate } from '../gate.js';
import { printPdf, readPdf } from '../pdf.js';
import { openSeeded, storedEstimate, WALL_PRICES } from '../seeded.js';

const PRICES = { ...WALL_PRICES, 'M.0004': 280000, 'M.0006': 300000, 'M.0007': 50, 'E.0043': 95000 };

// Many rows, so that the RAB and the volume back-up run over several pages.
function seeded(set = {}) {
  const rab = [];
  for (let i = 0; i < 70; i++) rab.push({ id: `r${i}`, a: i % 2 ? '3.6.1.3' : '2.2.1.5.4', v: 3 + i, b: i < 35 ? 'b1' : 'b2', u: `Pekerjaan nomor ${i + 1}` });
  return storedEstimate({
    proyek: 'Gedung "Serbaguna" Desa Makmur',
    set: { lok: 'Merauke', ta: '2026', ...set },
    prices: PRICES,
    rab,
    bag: [{ id: 'b1', n: 'Pekerjaan Struktur' }, { id: 'b2', n: 'Pekerjaan Dinding' }],
  });
}

const footerOf = (text) => text.match(/Halaman \d+ dari \d+/)?.[0] ?? null;

async function openReport(page, app, set) {
  await openSeeded(page, app, seeded(set));
  await page.locator('#tabs').getByRole('tab', { name: 'Laporan', exact: true }).click();
}

const headings = (page) => page.locator('#view .lap-doc .lhd').evaluateAll((hs) => hs.map((h) => `${h.querySelector('.lno')?.textContent ?? ''} ${h.querySelector('.lt').textContent}`));

test('default sections are numbered in print order; "Kosongkan" then the RAB alone gives one section numbered 1', async ({ app, cleanPage: page }) => {
  await openReport(page, app);
  const h = await headings(page);
  expect(h).toEqual([
    '1 Rekapitulasi RAB', '2 Rencana Anggaran Biaya', '3 Perhitungan volume (backup volume)',
    '4 Daftar harga satuan dasar (upah, bahan, alat)', '5 Daftar harga satuan pekerjaan (HSP)',
    '6 Analisis harga satuan pekerjaan (AHSP)', '7 Kebutuhan material', '8 Kebutuhan tenaga kerja', '9 Kebutuhan peralatan',
    '10 Jadwal pelaksanaan', '11 Kurva S',
  ]);
  await expect(page.locator('#view .lap-doc .cover')).toHaveCount(1);
  await expect(page.getByRole('button', { name: /^Cetak \/ simpan PDF/ })).toHaveText('Cetak / simpan PDF (12 bagian)');
  // the count is that of the ticked sections; a ticked one with nothing to print says so
  const boxes = page.locator('.lap-panel label');
  const ticked = boxes.filter({ has: page.locator('input:checked') });
  await expect(ticked.filter({ hasNot: page.locator('.skip') })).toHaveCount(12);
  await expect(boxes.filter({ hasText: 'Perhitungan pembesian' }).locator('.skip')).toHaveText(/^\((tidak ada data|belum tersedia), tidak dicetak\)$/);
  await expect(boxes.filter({ has: page.locator('input:not(:checked)') }).locator('.skip')).toHaveCount(0);

  await page.getByRole('button', { name: 'Kosongkan' }).click();
  await expect(page.locator('#view .lap-doc')).toContainText('Belum ada bagian yang dipilih.');
  await page.locator('.lap-panel label').filter({ hasText: 'Rencana Anggaran Biaya' }).getByRole('checkbox').check();
  await expect(page.locator('#view .lap-doc .lhd')).toHaveCount(1);
  await expect.poll(() => headings(page)).toEqual(['1 Rencana Anggaran Biaya']);
  await expect(page.getByRole('button', { name: /^Cetak \/ simpan PDF/ })).toHaveText('Cetak / simpan PDF (1 bagian)');
  await expect.poll(() => page.evaluate(() => JSON.parse(localStorage.getItem('rab-ahsp-v1')).set))
    .toMatchObject({ lx: expect.not.arrayContaining(['rab']), li: [] });
});

test('"Cetak ini saja" prints one section, then the report returns to the chosen sections', async ({ app, cleanPage: page }) => {
  await page.addInitScript(() => {
    window.__printed = [];
    window.print = () => {
      const pages = document.querySelectorAll('#lap-print .pg');
      window.__printed.push({ pages: pages.length, secs: [...document.querySelectorAll('#lap-print section')].map((s) => s.dataset.sec) });
    };
  });
  await openReport(page, app);
  await page.locator('.lap-panel label').filter({ hasText: 'Daftar harga satuan pekerjaan (HSP)' }).getByRole('button', { name: 'Cetak ini saja' }).click();
  await passGate(page, 'mencetak');
  await expect.poll(() => page.evaluate(() => window.__printed.length)).toBe(1);
  const printed = await page.evaluate(() => window.__printed[0]);
  expect([...new Set(printed.secs)]).toEqual(['hsp']);
  await expect(page.locator('#lap-print')).toHaveCount(0, { timeout: 3000 });
  await expect(page.locator('#view .lap-doc .lhd')).toHaveCount(11);
});

test('a print asked for while another is still going on is printed after it, and the user is told', async ({ app, cleanPage: page }) => {
  await page.addInitScript(() => {
    window.__printed = [];
    // A print call that returns at once without an after-print event, as some web views do: the
    // program then waits 1 s before it takes the page back.
    window.print = () => window.__printed.push(document.querySelector('#lap-print section[data-sec]:not([data-sec="cover"])')?.dataset.sec);
  });
  await openReport(page, app);
  // Two requests at once, as a double press of two print buttons makes them.
  await page.evaluate(async () => {
    const m = await import('/legacy/report/printing.js');
    m.printSec('hsp');
    m.printSec('rab');
  });
  await expect(page.locator('.toast')).toHaveText('Cetakan sebelumnya belum selesai; cetakan ini menyusul setelahnya.');
  await passGate(page, 'mencetak');
  await passGate(page, 'mencetak');
  await expect.poll(() => page.evaluate(() => window.__printed)).toEqual(['hsp', 'rab']);
});

for (const [ppr, ori, size, cover] of [['A4', 'l', [297, 210], [210, 297]], ['F4', 'l', [330, 215], [215, 330]], ['A4', 'p', [210, 297], [210, 297]]]) {
  test(`a report on ${ppr} ${ori === 'l' ? 'landscape' : 'portrait'} prints on that paper with "Halaman x dari y" on every page but the portrait cover`, async ({ app, cleanPage: page }) => {
    await openReport(page, app, { ppr, ori });
    const { sizes, pages } = await printPdf(page);
    expect(sizes[0]).toEqual(cover);
    const body = sizes.slice(1);
    expect(body.length).toBeGreaterThan(9);
    for (const s of body) expect(s).toEqual(size);
    // The cover is page 1 and carries no footer; the count includes it.
    expect(pages[0]).not.toContain('Halaman');
    const rest = pages.slice(1);
    rest.forEach((t, i) => {
      expect(footerOf(t)).toBe(`Halaman ${i + 2} dari ${pages.length}`);
      expect(t).toContain('Gedung Serbaguna Desa Makmur');
    });
    // The RAB runs over pages and its table header is repeated on each.
    const first = rest.findIndex((t) => t.includes('Rencana Anggaran Biaya'));
    const next = rest.findIndex((t, i) => i > first && t.includes('Perhitungan volume'));
    expect(next - first).toBeGreaterThan(1);
    for (const t of rest.slice(first, next)) expect(t).toMatch(/Uraian pekerjaan\s+Kode AHSP/);
  });
}

test('the downloaded report page printed by a browser numbers its pages as the program\'s print does', async ({ app, cleanPage: page, browser }) => {
  await openReport(page, app, { ppr: 'A4', ori: 'p' });
  const printed = await printPdf(page);
  const html = await page.evaluate(async () => (await import('/legacy/export/actions.js')).reportHTML());
  const ctx = await browser.newContext();
  try {
    const view = await ctx.newPage();
    await view.setContent(html);
    await view.emulateMedia({ media: 'print' });
    const downloaded = readPdf(await view.pdf({ preferCSSPageSize: true, printBackground: true }));
    expect(downloaded.sizes).toEqual(printed.sizes);
    expect(downloaded.pages.map(footerOf)).toEqual(printed.pages.map(footerOf));
  } finally {
    await ctx.close();
  }
});

test('the schedule and the S-curve alone print on the chosen paper, with dates and the time schedule', async ({ app, cleanPage: page }) => {
  await openReport(page, app, { ppr: 'F4', ori: 'p', jd: { v2: 1, tm: '2026-01-05', hk: 5, jk: 8 } });
  await page.getByRole('button', { name: 'Kosongkan' }).click();
  for (const name of ['Jadwal pelaksanaan', 'Kurva S']) {
    await page.locator('.lap-panel label').filter({ hasText: name }).getByRole('checkbox').check();
  }
  // The report is drawn again after each box: wait for the drawing of the last one.
  await expect.poll(() => headings(page)).toEqual(['1 Jadwal pelaksanaan', '2 Kurva S']);
  // The last cumulative weight of the weekly table is 100.
  await expect(page.locator('#view [data-kc]')).toHaveAttribute('data-kc', '100.00');
  const { sizes, pages, text } = await printPdf(page);
  for (const s of sizes) expect(s).toEqual([215, 330]);
  expect(pages.length).toBeGreaterThan(2);
  expect(text).toMatch(/Durasi total: \d+ hari kerja \(± \d+ hari kalender, \d+ minggu, 5 hari kerja per minggu\)/);
  expect(text).toContain('5 Januari 2026 s.d.');
  expect(text).toContain('Bobot rencana kumulatif (%)');
  expect(text).toContain('Kurva S rencana (kumulatif)');
  // 70 items and two section headers: two portrait pages of the time schedule.
  expect(text.match(/Uraian pekerjaan\s+Bobot \(%\)/g)).toHaveLength(2);
});

test('on landscape paper every schedule chart stays inside its page', async ({ app, cleanPage: page }) => {
  await openReport(page, app, { ppr: 'A4', ori: 'l' });
  await page.getByRole('button', { name: 'Kosongkan' }).click();
  for (const name of ['Jadwal pelaksanaan', 'Kurva S']) {
    await page.locator('.lap-panel label').filter({ hasText: name }).getByRole('checkbox').check();
  }
  await page.evaluate(async () => {
    const m = await import('/legacy/report/printing.js');
    window.__undo = m.preparePrint();
  });
  await page.emulateMedia({ media: 'print' });
  const out = await page.evaluate(() => [...document.querySelectorAll('#lap-print .pg')].flatMap((pg) => {
    const box = pg.getBoundingClientRect();
    return [...pg.querySelectorAll('svg')].map((s) => {
      const r = s.getBoundingClientRect();
      return { inside: r.height > 0 && r.top >= box.top - 1 && r.bottom <= box.bottom + 1, cls: s.getAttribute('class') };
    });
  }));
  await page.evaluate(() => window.__undo());
  expect(out.filter((x) => x.cls === 'ts').length).toBe(3);
  expect(out.filter((x) => x.cls.includes('gantt')).length).toBe(3);
  expect(out.filter((x) => !x.inside)).toEqual([]);
});
