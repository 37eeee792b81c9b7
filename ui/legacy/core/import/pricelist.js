// Regional price lists (HSPK/SSH) from spreadsheets: header and column guesses, matching each row to
// a basic price by its words and unit, the status line, and setting the chosen prices.

import { toks } from './words.js';
import { colGuess } from './worklist.js';
import { unz } from '../volume/volume-guides.js';
import { rpNum } from '../estimate/num.js';
import { setSa } from '../prices/prices.js';

/** The column patterns of a price list. */
export const SSH_COLS = { cu: /uraian|nama|barang|jenis/i, cs: /satuan|sat\b/i, ch: /harga|nilai|rp/i };
export const SSH_ACCEPT = 0.6;
export const SSH_SHOWN = 600;

const text = (c) => (c == null ? '' : String(c));

/** The header row: the first with a cell naming the description (letter case ignored), else the first. */
export function sshHeader(rows) {
  const i = rows.findIndex((r) => (r || []).some((c) => SSH_COLS.cu.test(text(c))));
  return i < 0 ? 0 : i;
}

/** Column guesses {cu, cs, ch} of a price list (-1 where nothing fits). */
export const sshGuess = (rows, hdr) => colGuess(rows, hdr, SSH_COLS);

/** The words and normalised unit of every basic price. */
function priceWords(hsd) {
  return hsd.map((e) => ({ e, t: new Set(toks(e.n)), u: unz(e.s) }));
}

/**
 * The best basic price for a description and unit: {e, s (uncapped)} or null. Only entries of the
 * same unit count; the earliest wins on ties.
 */
export function best(words, desc, unit) {
  const T = [...new Set(toks(desc))];
  if (!T.length) return null;
  const u = unz(unit);
  let top = null;
  for (const w of words) {
    if (w.u !== u) continue;
    let v = 0;
    for (const t of T) if (w.t.has(t)) v++;
    if (!v) continue;
    const s = v / Math.max(w.t.size || 1, 0.6 * T.length);
    if (!top || s > top.s) top = { e: w.e, s };
  }
  return top;
}

const cellPrice = (c) => (typeof c === 'number' ? (Number.isFinite(c) ? c : 0) : rpNum(text(c).trim()));

/**
 * Price rows below the header: [{d, u, h, k (matched code or ''), s (score, at most 1), sel}] for
 * every row with a description and a price above 0.
 */
export function sshRows(rows, { hdr, cu, cs, ch }, hsd) {
  const words = priceWords(hsd);
  const out = [];
  for (let r = hdr + 1; r < rows.length; r++) {
    const row = rows[r] || [];
    const d = text(row[cu]).replace(/\s+/g, ' ').trim();
    const h = ch >= 0 ? cellPrice(row[ch]) : 0;
    if (!d || !(h > 0)) continue;
    const u = cs >= 0 ? text(row[cs]).trim() : '';
    const m = best(words, d, u);
    const ok = !!m && m.s >= SSH_ACCEPT;
    out.push({ d, u, h, k: ok ? m.e.k : '', s: m ? Math.min(1, m.s) : 0, sel: ok });
  }
  return out;
}

/** The status line of the price-list review. */
export function sshStatus(list) {
  const m = list.filter((x) => x.k).length;
  const k = list.filter((x) => x.k && x.sel).length;
  return `${list.length} baris harga, ${m} cocok dengan komponen aplikasi, ${k} dipilih.`;
}

/** A file name without its folder and extension. */
export function stem(fileName) {
  const base = String(fileName ?? '').split(/[\\/]/).pop();
  const dot = base.lastIndexOf('.');
  return dot > 0 ? base.slice(0, dot) : base;
}

/**
 * Sets the selected matched prices: whole rupiah, no automatic mark, the origin "HSPK/SSH: <file>";
 * a code matched by several rows takes the last. Returns the number of basic prices set.
 */
export function applySsh(ctx, list, fileName) {
  const byCode = new Map(ctx.rec.hsd.map((e) => [e.k, e]));
  const origin = `HSPK/SSH: ${stem(fileName)}`;
  const done = new Set();
  for (const x of list) {
    const e = x.sel && x.k && byCode.get(x.k);
    if (!e) continue;
    e.h = Math.round(x.h);
    delete e.a;
    setSa(ctx, e.k, origin);
    done.add(e.k);
  }
  return done.size;
}

/** The notice after applying. */
export const sshNotice = (n) => `${n} harga dasar diperbarui dari file HSPK/SSH.`;
