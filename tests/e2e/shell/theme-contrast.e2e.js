// The dark theme in the shell at 1440×900: on every tab of the estimator every visible input, choice
// and text box keeps its text readable (contrast at least 4.5:1 against the background it sits on,
// computed from the styles the browser applied).
import { test, expect } from '../fixtures.js';

test.use({ viewport: { width: 1440, height: 900 } });

// Runs in the estimator's frame: how many visible fields were measured, and [description,
// contrast] of those below 4.5:1.
function lowContrast() {
  const rgba = (s) => {
    const m = /rgba?\(([^)]+)\)/.exec(s);
    if (!m) return [0, 0, 0, 0];
    const p = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
    return [p[0], p[1], p[2], p.length > 3 ? p[3] : 1];
  };
  const over = (top, below) => {
    const a = top[3] + below[3] * (1 - top[3]);
    if (!a) return [0, 0, 0, 0];
    return [0, 1, 2].map((i) => (top[i] * top[3] + below[i] * below[3] * (1 - top[3])) / a).concat(a);
  };
  // The background an element is seen against: its own and its ancestors' layered, on white.
  const backdrop = (el) => {
    const layers = [];
    for (let e = el; e; e = e.parentElement) layers.push(rgba(getComputedStyle(e).backgroundColor));
    return layers.reverse().reduce((below, top) => over(top, below), [255, 255, 255, 1]);
  };
  const lum = ([r, g, b]) => {
    const c = [r, g, b].map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  const out = [];
  let n = 0;
  for (const el of document.querySelectorAll('input:not([type=checkbox]):not([type=radio]):not([type=file]):not([type=color]), select, textarea')) {
    const r = el.getBoundingClientRect();
    const st = getComputedStyle(el);
    if (!r.width || !r.height || st.visibility === 'hidden') continue;
    n++;
    const bg = backdrop(el);
    const what = `${el.tagName.toLowerCase()}${el.id ? '#' + el.id : ''}${el.className ? '.' + String(el.className).split(' ').join('.') : ''} ${el.getAttribute('aria-label') || el.name || ''}`;
    // the value's text, and the placeholder's of an empty box
    const colours = [['', st.color]];
    if (el.placeholder && !el.value) colours.push([' (placeholder)', getComputedStyle(el, '::placeholder').color]);
    for (const [part, colour] of colours) {
      const fg = over(rgba(colour), bg);
      const [hi, lo] = [lum(fg), lum(bg)].sort((a, b) => b - a);
      const ratio = (hi + 0.05) / (lo + 0.05);
      if (ratio < 4.5) out.push([what + part, Math.round(ratio * 100) / 100]);
    }
  }
  return { n, out };
}

test('dark theme: every field of every estimator tab is readable', async ({ app, cleanPage: page }) => {
  test.setTimeout(180_000);
  await page.goto(app.url);
  await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
  await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
  await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
  await page.getByRole('button', { name: 'Tampilan', exact: true }).click();
  await page.locator('#ribbon').getByRole('button', { name: 'Gelap' }).click();
  const frame = page.frameLocator('#legacy');
  await expect(frame.locator('html')).toHaveAttribute('data-theme', 'dark');

  // a template gives every tab something to show
  const win = () => document.getElementById('legacy').contentWindow;
  page.evaluate((w) => (0, eval)(w)().TRX.newProject('r1'), `(${win})`);
  await frame.getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
  await expect(frame.locator('tr.it').first()).toBeVisible();

  const tabs = await page.evaluate((w) => (0, eval)(w)().TRX.tabs(), `(${win})`);
  expect(tabs.length).toBeGreaterThan(5);
  const bad = [];
  let measured = 0;
  for (const [id, label] of tabs) {
    await page.evaluate(([w, t]) => (0, eval)(w)().TRX.go(t), [`(${win})`, id]);
    await expect.poll(() => page.evaluate((w) => (0, eval)(w)().TRX.tab(), `(${win})`)).toBe(id);
    const { n, out } = await page.frames().find((f) => f.url().includes('/legacy/index.html')).evaluate(lowContrast);
    measured += n;
    for (const [what, ratio] of out) bad.push(`${label}: ${what} ${ratio}`);
  }
  expect(measured).toBeGreaterThan(100);
  // the shell's own fields around the estimator (property panel, navigator)
  const shell = await page.evaluate(lowContrast);
  for (const [what, ratio] of shell.out) bad.push(`shell: ${what} ${ratio}`);
  expect(bad).toEqual([]);
});
