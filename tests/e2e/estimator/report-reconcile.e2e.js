// Every template priced automatically and printed to PDF: on paper each RAB line's amount is its
// volume × unit price as printed, each subtotal the sum of its printed lines, the totals follow
// from the printed subtotals, and the recapitulation from its printed sections.
import { test, expect } from '../fixtures.js';
import { printPdf } from '../pdf.js';
import { templateRecord } from '../template-record.js';
import { TPL } from '../../../ui/legacy/data/tpl.js';

test.use({ viewport: { width: 1440, height: 900 } });

// "1.234,5678" → [BigInt of the digits, number of decimals]
function dec(text) {
  const [ip, fp = ''] = text.replace(/\./g, '').split(',');
  return [BigInt(ip + fp), fp.length];
}
const whole = (text) => Number(text.replace(/\./g, ''));
/** volume × unit price as printed, to the nearest rupiah (halves up). */
function amountOf(vol, price) {
  const [v, dv] = dec(vol);
  const [p, dp] = dec(price);
  const scale = 10n ** BigInt(dv + dp);
  return Number((v * p * 2n + scale) / (2n * scale));
}

const NUM = '-?\\d{1,3}(?:\\.\\d{3})*';
const ITEM = new RegExp(`\\s(${NUM}(?:,\\d{1,4})?)\\s+Rp (${NUM}(?:,\\d\\d)?)\\s+Rp (${NUM})\\s*$`);
const TAIL = (label) => new RegExp(`^\\s*${label}\\s+Rp (${NUM})\\s*$`);

/** Checks the RAB section's printed text; returns the printed subtotals and the number of items. */
function checkRab(text, pct) {
  let items = 0;
  let run = 0;
  const subs = [];
  const totals = {};
  for (const line of text.split('\n')) {
    const m = ITEM.exec(line);
    if (m) {
      expect(whole(m[3]), line).toBe(amountOf(m[1], m[2]));
      run += whole(m[3]);
      items++;
      continue;
    }
    const s = /^\s*Subjumlah .*\sRp ([\d.]+)\s*$/.exec(line);
    if (s) {
      expect(whole(s[1]), line).toBe(run);
      subs.push(run);
      run = 0;
      continue;
    }
    for (const [k, label] of [['J', 'Jumlah'], ['P', `PPN ${pct}%`], ['T', 'Total']]) {
      const t = TAIL(label).exec(line);
      if (t) totals[k] = whole(t[1]);
    }
  }
  const J = subs.reduce((a, b) => a + b, 0);
  expect(totals).toEqual({ J, P: Math.round((J * Number(pct)) / 100), T: J + Math.round((J * Number(pct)) / 100) });
  return { items, subs };
}

/** Checks the recapitulation's printed text against its own lines and the RAB's subtotals. */
function checkRecap(text, pct, subs) {
  const lines = text.split('\n');
  const secs = lines.map((l) => new RegExp(`^\\s*[IVXLC]+\\s+\\S.*\\sRp (${NUM})\\s*$`).exec(l)).filter(Boolean).map((m) => whole(m[1]));
  expect(secs).toEqual(subs);
  const get = (label) => whole(lines.map((l) => TAIL(label).exec(l)).find(Boolean)[1]);
  const J = get('Jumlah');
  const P = get(`PPN ${pct}%`);
  const T = get('Total');
  expect([J, P, T, get('Dibulatkan')]).toEqual([subs.reduce((a, b) => a + b, 0), Math.round((J * Number(pct)) / 100), J + P, Math.round(T / 1000) * 1000]);
}

/** Opens the stored record, ticks only the given sections on "Laporan" and prints them. */
async function printSections(page, app, text, names) {
  await page.addInitScript((t) => {
    if (!localStorage.getItem('rab-ahsp-v1')) localStorage.setItem('rab-ahsp-v1', t);
  }, text);
  await page.goto(`${app.origin}/legacy/index.html`);
  await expect(page.locator('#svs')).toContainText('Tersimpan', { timeout: 30_000 });
  await page.locator('#tabs').getByRole('tab', { name: 'Laporan', exact: true }).click();
  await page.getByRole('button', { name: 'Kosongkan' }).click();
  for (const name of names) {
    await page.locator('.lap-panel label').filter({ hasText: name }).getByRole('checkbox').check();
  }
  await expect(page.locator('#view .lap-doc .lsec')).toHaveCount(names.length);
  return (await printPdf(page)).text;
}

const RAB_AT = /\n\s*2\.?\s+Rencana Anggaran Biaya/;

for (const key of Object.keys(TPL)) {
  test(`template ${key}: every printed RAB line, subtotal and total reconciles, and so does the recap`, async ({ app, cleanPage: page }) => {
    test.setTimeout(120_000);
    const { text, est } = templateRecord(key);
    const printed = await printSections(page, app, text, ['Rekapitulasi RAB', 'Rencana Anggaran Biaya']);
    expect(printed).not.toContain('harga belum lengkap');
    expect(printed).not.toContain('Belum final');
    const at = printed.search(RAB_AT);
    expect(at).toBeGreaterThan(0);
    const { items, subs } = checkRab(printed.slice(at), '11');
    expect(items).toBe(est.rows.length);
    expect(subs.length).toBe(est.gs.length);
    checkRecap(printed.slice(0, at), '11', subs);
  });
}

test('unpriced components are flagged on paper: the items, the RAB and the recap say so; an empty cover field prints blank', async ({ app, cleanPage: page }) => {
  test.setTimeout(120_000);
  const { text, est, open } = templateRecord('r1', { pembuat: '' }, 1);
  expect(open.rows.size).toBeGreaterThan(0);
  const printed = await printSections(page, app, text, ['Cover', 'Rekapitulasi RAB', 'Rencana Anggaran Biaya']);
  const [cover] = printed.split('\f');
  expect(cover).toContain('DISUSUN OLEH');
  for (const ph of ['Nama perusahaan', 'Foto / gambar proyek', 'Logo']) expect(cover).not.toContain(ph);
  const at = printed.search(/\n\s*2\.?\s+Rencana Anggaran Biaya/);
  const rab = printed.slice(at);
  // (a long description wraps the mark, but never inside "[harga")
  expect(rab.match(/\[harga/g)).toHaveLength(open.rows.size);
  const note = `Belum final: ${open.codes.length} komponen terpakai belum berharga`;
  expect(rab.replace(/\s+/g, ' ')).toContain(note);
  expect(printed.slice(0, at).replace(/\s+/g, ' ')).toContain(note);
  // the figures still follow from each other
  expect(checkRab(rab, '11').items).toBe(est.rows.length);
});
