// The estimator's report printed to PDF as the print function lays it out, and read back with
// poppler: page sizes in millimetres (pdfinfo) and the text (pdftotext -layout), page by page.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** Any PDF read back: each page's size and text (an empty page stays in its place), and all text. */
export function readPdf(pdf) {
  const dir = mkdtempSync(join(tmpdir(), 'tarumesa-pdf-'));
  try {
    const file = join(dir, 'laporan.pdf');
    writeFileSync(file, pdf);
    const info = execFileSync('pdfinfo', ['-f', '1', '-l', '999', file], { encoding: 'utf8' });
    const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map((m) => [Math.round(Number(m[1]) / 72 * 25.4), Math.round(Number(m[2]) / 72 * 25.4)]);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    return { sizes, pages: text.split('\f').slice(0, sizes.length), text };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export async function printPdf(page) {
  await page.evaluate(async () => {
    const m = await import('/legacy/report/printing.js');
    window.__undo = m.preparePrint();
  });
  await page.emulateMedia({ media: 'print' });
  const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  await page.evaluate(() => window.__undo());
  await page.emulateMedia({ media: 'screen' });
  return readPdf(pdf);
}
