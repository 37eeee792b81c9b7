// Checks of the shipped reference data that the converter's output must pass: coefficients that
// stand far outside their family, components listed twice, price families that do not rise with
// size, template rows left unpriced by automatic prices, unit prices outside the band of their kind
// of work, and damaged text. Limits and accepted flags are in `lint-limits.js`.
// Usage: node tools/refdata/lint.js (prints every flag; exits 1 when one is not accepted).

import { readFileSync } from 'node:fs';
import { acuIdx } from '../../ui/legacy/core/prices/prices.js';
import { tokens, unitClass } from './ssh-match.js';
import { median } from './coef.js';
import { LIMITS, BANDS, ACCEPTED } from './lint-limits.js';

const parentOf = (code) => code.split('.').slice(0, -1).join('.');
const far = (a, b, limit) => Math.abs(Math.log(a / b)) > Math.log(limit);

/** The analyses of the database file as {k, n, s, c: [{p position, q, label}]}, by group. */
function analyses(db) {
  const all = db.a.map((x) => ({ k: x[0], n: x[1], s: x[2], c: x[5].map(([p, q, label]) => ({ p, q, label })) }));
  const groups = new Map();
  for (const a of all) {
    const g = parentOf(a.k);
    if (!groups.has(g)) groups.set(g, []);
    groups.get(g).push(a);
  }
  return { all, groups };
}

const labourKey = (db, c) => `${db.h[c.p][0]}|${(c.label ?? '').toLowerCase()}`;

/** Tradesmen whose ratio to the other labour of their analysis stands far from the siblings' ratio. */
function crewFlags(db, { all, groups }, limits) {
  const out = [];
  for (const a of all) {
    const siblings = groups.get(parentOf(a.k)).filter((x) => x !== a);
    const crew = a.c.filter((c) => db.h[c.p][0].startsWith('L.') && c.q > 0);
    for (const c of crew.filter((x) => db.h[x.p][0] === 'L.02')) {
      for (const d of crew.filter((x) => ['L.01', 'L.04'].includes(db.h[x.p][0]))) {
        const ratios = [];
        for (const s of siblings) {
          const x = s.c.find((y) => labourKey(db, y) === labourKey(db, c));
          const z = s.c.find((y) => labourKey(db, y) === labourKey(db, d));
          if (x?.q > 0 && z?.q > 0) ratios.push(x.q / z.q);
        }
        if (ratios.length < limits.minSiblings) continue;
        const mid = median(ratios);
        if (far(c.q / d.q, mid, limits.crewRatio)) {
          out.push({ check: 'tenaga', key: `${a.k} ${c.label ?? db.h[c.p][1]}/${db.h[d.p][1]}`,
            msg: `rasio ${+(c.q / d.q).toPrecision(3)}, analisa sekelompok ${+mid.toPrecision(3)}` });
        }
      }
    }
  }
  return out;
}

/** Materials and equipment whose coefficient stands far from the same component in steady sibling analyses. */
function materialFlags(db, { all, groups }, limits) {
  const out = [];
  for (const a of all) {
    const siblings = groups.get(parentOf(a.k)).filter((x) => x !== a);
    for (const c of a.c) {
      if (db.h[c.p][0].startsWith('L.') || !(c.q > 0)) continue;
      const vals = siblings.flatMap((s) => s.c.filter((y) => y.p === c.p && y.q > 0).map((y) => y.q));
      if (vals.length < limits.minSiblings) continue;
      const mid = median(vals);
      const steady = vals.filter((v) => !far(v, mid, limits.steady));
      if (steady.length < 0.8 * vals.length) continue;
      if (far(c.q, mid, limits.materialSpread)) {
        out.push({ check: 'bahan', key: `${a.k} ${db.h[c.p][1]}`, msg: `${c.q} ${db.h[c.p][2]}, analisa sekelompok ${mid}` });
      }
    }
  }
  return out;
}

/** Components listed twice in one analysis (labour by code and trade). */
function duplicateFlags(db, { all }) {
  const out = [];
  for (const a of all) {
    const seen = new Set();
    for (const c of a.c) {
      const key = db.h[c.p][0].startsWith('L.') ? labourKey(db, c) : String(c.p);
      if (seen.has(key)) out.push({ check: 'ganda', key: `${a.k} ${db.h[c.p][1]}`, msg: 'komponen tertulis dua kali' });
      seen.add(key);
    }
  }
  return out;
}

/** Reference price at index 100 of each component position (0 when none matches). */
export function referencePrices(db, ACU) {
  return db.h.map(([, n, s]) => {
    const i = acuIdx({ n, s }, ACU);
    return i < 0 ? 0 : ACU[i][2];
  });
}

// Units of things bought by the piece or by the length: their price rises with their size.
const BY_PIECE = new Set(['bh', 'm', 'lembar', 'batang']);

/**
 * Price families (the same words and unit, sizes written in the same order) whose price does not
 * rise when a size grows clearly (by `sizeStep`) and none shrinks: a ½" pipe priced like a 2".
 */
function sizeFlags(db, prices, limits) {
  const fam = new Map();
  db.h.forEach(([code, n, s], i) => {
    if (!prices[i] || code.startsWith('L.') || !BY_PIECE.has(unitClass(s))) return;
    const t = tokens(n);
    if (!t.seq.length) return;
    const key = `${[...t.words].sort().join(' ')}|${unitClass(s)}|${t.seq.length}`;
    if (!fam.has(key)) fam.set(key, []);
    fam.get(key).push({ n, seq: t.seq, price: prices[i] });
  });
  const out = [];
  for (const list of fam.values()) {
    for (const a of list) {
      for (const b of list) {
        // b is the larger thing: no size smaller, one clearly larger (a size in inches and in mm grow together)
        const larger = a.seq.every((x, i) => b.seq[i] >= x) && a.seq.some((x, i) => b.seq[i] >= x * limits.sizeStep);
        if (!larger || b.price > a.price) continue;
        out.push({ check: 'ukuran', key: `${a.n} / ${b.n}`, msg: `Rp ${a.price} dan Rp ${b.price}: harga tidak naik dengan ukuran` });
      }
    }
  }
  return out;
}

/** Template rows whose analysis keeps a component without a reference price. */
function templateFlags(db, prices, TPL) {
  const byCode = new Map(db.a.map((x) => [x[0], x]));
  const out = [];
  const seen = new Set();
  for (const [key, t] of Object.entries(TPL)) {
    for (const [, items] of t.bag) {
      for (const [code] of items) {
        const a = byCode.get(code);
        const missing = a ? a[5].filter(([p]) => !prices[p]).map(([p]) => db.h[p][1]) : ['(analisa tidak ada)'];
        if (missing.length && !seen.has(`${key} ${code}`)) {
          seen.add(`${key} ${code}`);
          out.push({ check: 'templat', key: `${key} ${code}`, msg: `tanpa harga acuan: ${missing.join(', ')}` });
        }
      }
    }
  }
  return out;
}

/** Σ coefficient × reference price of an analysis row of the database file (undefined when a price is missing). */
export function unitPrice(a, prices) {
  let sum = 0;
  for (const [p, q] of a[5]) {
    if (!prices[p]) return undefined;
    sum += q * prices[p];
  }
  return sum;
}

/** Fully priced analyses whose unit price at index 100 falls outside the band of their kind of work. */
function bandFlags(db, prices, bands) {
  const out = [];
  for (const a of db.a) {
    const band = bands.find(([, re, unit]) => re.test(a[1]) && a[2] === unit);
    if (!band) continue;
    const v = unitPrice(a, prices);
    if (v === undefined) continue;
    const [name, , , lo, hi] = band;
    if (v < lo || v > hi) out.push({ check: 'harga satuan', key: `${a[0]}`, msg: `${name}: Rp ${Math.round(v)} di luar ${lo}–${hi}` });
  }
  return out;
}

// Text damaged by a wrong code page or by a find-and-replace of the sources.
const DAMAGE = /[ÂÃ]|â€|â[\u0080-\u00bf]|\ufffd|GyPasangum|BeTon\b/;

/** Names, units and descriptions with damaged text. */
function textFlags(db, ACU, TPL) {
  const out = [];
  const check = (where, text) => { if (DAMAGE.test(text)) out.push({ check: 'teks', key: where, msg: text }); };
  db.h.forEach(([code, n, s]) => { check(code, n); check(`${code} satuan`, s); });
  for (const a of db.a) { check(a[0], a[1]); check(`${a[0]} satuan`, a[2]); }
  ACU.forEach(([d, u, , , src], i) => { check(`ACU ${i}`, d); check(`ACU ${i} satuan`, u); check(`ACU ${i} sumber`, src ?? ''); });
  for (const [k, t] of Object.entries(TPL)) for (const [s, items] of t.bag) for (const [code, , d] of items) check(`${k} ${s} ${code}`, d);
  return out;
}

/** Every flag of the data: [{check, key, msg, accepted}]; `accepted` holds the reviewed reason. */
export function lint({ db, ACU, TPL }, limits = LIMITS, bands = BANDS, accepted = ACCEPTED) {
  const an = analyses(db);
  const prices = referencePrices(db, ACU);
  const flags = [
    ...crewFlags(db, an, limits), ...materialFlags(db, an, limits), ...duplicateFlags(db, an),
    ...sizeFlags(db, prices, limits), ...templateFlags(db, prices, TPL), ...bandFlags(db, prices, bands),
    ...textFlags(db, ACU, TPL),
  ];
  for (const f of flags) f.accepted = accepted.find(([c, k]) => c === f.check && k === f.key)?.[2];
  return flags;
}

/** The shipped tables, read from the repository. */
export async function shipped(root = new URL('../../', import.meta.url)) {
  const db = JSON.parse(readFileSync(new URL('ui/legacy/ahsp-db.json', root), 'utf8'));
  const { ACU } = await import(new URL('ui/legacy/data/acu.js', root));
  const { TPL } = await import(new URL('ui/legacy/data/tpl.js', root));
  return { db, ACU, TPL };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const flags = lint(await shipped());
  for (const f of flags) console.log(`${f.accepted ? 'diterima' : 'GAGAL'}  [${f.check}] ${f.key}: ${f.msg}${f.accepted ? ` (${f.accepted})` : ''}`);
  const bad = flags.filter((f) => !f.accepted).length;
  console.log(`${flags.length} temuan, ${bad} belum diterima`);
  process.exit(bad ? 1 : 0);
}
