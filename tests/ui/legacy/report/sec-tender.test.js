import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createCtx, buildHM } from '../../../../ui/legacy/core/estimate/record.js';
import { calc } from '../../../../ui/legacy/core/estimate/calc.js';
import { belanjaBody } from '../../../../ui/legacy/report/sec-buy.js';
import { bqBody, penBody } from '../../../../ui/legacy/report/sec-tender.js';
import { tkdnBody } from '../../../../ui/legacy/report/sec-tkdn.js';

const BAD = /NaN|Infinity|undefined/;

// A project whose texts hold markup: section, row, material and company names.
function rc(set = {}, v = 12.5) {
  const rec = {
    set: { oh: 10, ppn: 11, pnm: 'CV <b>Maju</b>', pembuat: 'Konsultan', ...set },
    hsd: [
      { k: 'L.01', n: 'Pekerja', s: 'OH', h: 100000 },
      { k: 'M.01', n: 'Semen <i>Portland</i>', s: 'kg', h: 1500 },
      { k: 'M.02', n: 'Semen Portland', s: 'kg', h: 1600 },
      { k: 'M.03', n: 'Pasir beton', s: 'kg', h: 210 },
    ],
    ahsp: [{ k: 'A1', n: 'Beton', s: 'm3', c: [{ k: 'L.01', q: 1 }, { k: 'M.01', q: 200 }, { k: 'M.02', q: 126.4 }, { k: 'M.03', q: 700 }] }],
    bag: [{ id: 'b1', n: 'Struktur <script>' }],
    rab: [{ id: 'r1', a: 'A1', v, b: 'b1', u: 'Kolom <b>K1</b>', sg: 'Lantai <1>' }],
  };
  const ctx = createCtx(null, rec);
  buildHM(ctx);
  return { ctx, est: calc(ctx), set: rec.set };
}

test('outside text is escaped in every tender section and the purchase list', () => {
  const r = rc();
  const all = belanjaBody(r) + bqBody(r) + penBody(r) + tkdnBody(r);
  assert.doesNotMatch(all, /<script>|<b>Maju|<b>K1|<i>Portland|<1>/);
  assert.match(all, /Kolom &lt;b&gt;K1&lt;\/b&gt;/);
  assert.match(all, /Lantai &lt;1&gt;/);
  assert.match(all, /CV &lt;b&gt;Maju&lt;\/b&gt;/);
  assert.doesNotMatch(all, BAD);
});

test('the bill of quantities leaves every price and amount empty; the offer fills them and rounds down', () => {
  const r = rc({ ohp: 15 });
  const bq = bqBody(r);
  assert.doesNotMatch(bq, /Rp \d/);
  assert.match(bq, /STRUKTUR &lt;SCRIPT&gt;/);
  assert.match(bq, /Total penawaran<\/td><td class="n"><\/td>/);
  const pen = penBody(r);
  assert.match(pen, /Penyedia: CV &lt;b&gt;Maju&lt;\/b&gt; · BU&amp;K penawaran 15%<\/p>/);
  const total = Number(/Total penawaran<\/td><td class="n">Rp ([\d.]+)/.exec(pen)[1].replace(/\./g, ''));
  const rounded = Number(/Dibulatkan<\/td><td class="n">Rp ([\d.]+)/.exec(pen)[1].replace(/\./g, ''));
  assert.equal(rounded, Math.floor(total / 1000) * 1000);
  assert.match(penBody(rc({ pnm: '', pf: -3 })), /Penyedia: Konsultan · BU&amp;K penawaran 10% · penyesuaian harga dasar -3%/);
});

test('a row of volume 0: the purchase list, offer and TKDN show numbers and a matching reconciliation', () => {
  const r = rc({}, 0);
  const buy = belanjaBody(r);
  assert.match(buy, /✓ Rekonsiliasi cocok/);
  assert.match(buy, /Semen Portland \(PC\)/);
  const out = buy + penBody(r) + tkdnBody(r);
  assert.doesNotMatch(out, BAD);
});

test('TKDN on paper: no value printed as a dash, the missing count and BMP', () => {
  const t = tkdnBody(rc({ bmp: 15 }));
  assert.match(t, /<td class="c">–<\/td>/);
  assert.match(t, /2 komponen belum diisi nilai TKDN-nya dan dihitung 0%\./);
  assert.match(t, /data-tkd="TKDN \+ BMP">47,97%/);
  assert.doesNotMatch(tkdnBody(rc()), /data-tkd="TKDN \+ BMP"/);
  assert.doesNotMatch(t, /<input/);
});
