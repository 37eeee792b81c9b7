// Long labels and placeholders in the shell at 1440×900 with the property panel open, in the light
// and the dark theme: on every tab of the estimator and in the shell around it, no placeholder is
// wider than its box, no chosen option is cut, and no label, button or heading cell runs out of
// its box (text wraps instead).
import { test, expect } from '../fixtures.js';

test.use({ viewport: { width: 1440, height: 900 } });

// Runs in a page: how many visible texts were measured, and descriptions of those cut.
function clipped() {
  const canvas = document.createElement('canvas').getContext('2d');
  const textWidth = (text, st) => {
    canvas.font = `${st.fontStyle} ${st.fontWeight} ${st.fontSize} ${st.fontFamily}`;
    return canvas.measureText(text).width;
  };
  const inner = (el, st) => el.clientWidth - parseFloat(st.paddingLeft) - parseFloat(st.paddingRight);
  const shown = (el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== 'hidden';
  };
  const name = (el) => `${el.tagName.toLowerCase()}${el.id ? '#' + el.id : ''}${el.classList.length ? '.' + [...el.classList].join('.') : ''} “${(el.placeholder || el.textContent || el.value || '').trim().slice(0, 50)}”`;
  const out = [];
  let n = 0;
  for (const el of document.querySelectorAll('input[placeholder], textarea[placeholder]')) {
    if (!shown(el) || el.value || !el.placeholder) continue;
    n++;
    const st = getComputedStyle(el);
    // a text area wraps its placeholder; one line of an input must hold it
    if (el.tagName === 'INPUT' && textWidth(el.placeholder, getComputedStyle(el, '::placeholder')) > inner(el, st) + 1) out.push(`placeholder ${name(el)}`);
  }
  for (const el of document.querySelectorAll('select')) {
    if (!shown(el) || el.selectedIndex < 0) continue;
    n++;
    const st = getComputedStyle(el);
    // the arrow takes about 20 px of the box
    if (textWidth(el.options[el.selectedIndex].text, st) > inner(el, st) - 16) out.push(`pilihan ${name(el.options[el.selectedIndex])}`);
  }
  for (const el of document.querySelectorAll('label, button, th, legend, .kt, .kd')) {
    if (!shown(el) || !el.textContent.trim()) continue;
    n++;
    if (el.scrollWidth > el.clientWidth + 1 && el.clientWidth > 0) out.push(`${name(el)} (${el.scrollWidth} > ${el.clientWidth})`);
  }
  return { n, out };
}

for (const theme of ['Terang', 'Gelap']) {
  test(`${theme}: labels and placeholders fit or wrap on every tab with the property panel open`, async ({ app, cleanPage: page }) => {
    test.setTimeout(240_000);
    await page.goto(app.url);
    await expect(page.locator('body')).toHaveAttribute('data-ready', '1');
    const start = await page.evaluate(clipped);
    await page.locator('#start').getByRole('button', { name: 'Proyek kosong' }).click();
    await expect(page.locator('#docTitle')).toHaveText('Proyek baru — belum disimpan', { timeout: 30_000 });
    await page.getByRole('button', { name: 'Tampilan', exact: true }).click();
    await page.locator('#ribbon').getByRole('button', { name: theme }).click();
    await expect(page.locator('#props')).toBeVisible();
    const frame = page.frameLocator('#legacy');

    const win = () => document.getElementById('legacy').contentWindow;
    page.evaluate((w) => (0, eval)(w)().TRX.newProject('r1'), `(${win})`);
    await frame.getByRole('alertdialog').getByRole('button', { name: 'Batal' }).click();
    await expect(frame.locator('tr.it').first()).toBeVisible();

    const tabs = await page.evaluate((w) => (0, eval)(w)().TRX.tabs(), `(${win})`);
    const bad = start.out.map((what) => `halaman awal: ${what}`);
    let measured = 0;
    for (const [id, label] of tabs) {
      await page.evaluate(([w, t]) => (0, eval)(w)().TRX.go(t), [`(${win})`, id]);
      await expect.poll(() => page.evaluate((w) => (0, eval)(w)().TRX.tab(), `(${win})`)).toBe(id);
      const { n, out } = await page.frames().find((f) => f.url().includes('/legacy/index.html')).evaluate(clipped);
      measured += n;
      for (const what of out) bad.push(`${label}: ${what}`);
      // the property panel follows the tab
      for (const what of (await page.evaluate(clipped)).out) bad.push(`panel di ${label}: ${what}`);
    }
    expect(measured).toBeGreaterThan(200);
    expect([...new Set(bad)]).toEqual([]);
  });
}
