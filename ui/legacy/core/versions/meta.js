// The total of a stored project (exchange form) without opening it: for version lists, backups and
// the project list, where putting the record back together would cost far more than the figure.
//
// Basic prices start at 0 for every database component, then take the stored prices of database
// components (`hsd.p`), then the stored whole entries (`hsd.c`); analyses are the database's
// overlaid with the stored user analyses; overhead and VAT default to 10 and 11. Per row with an
// analysis: unit price = Σ coefficient × price plus overhead, rounded by the stored rounding step;
// total = Σ unit price × volume plus VAT. The figures are carried as the estimate carries them
// (component lines and unit prices in sen, amounts and VAT in whole rupiah), so that the total of
// a version is the total the sheet showed. Any error gives 0.

import { num } from '../estimate/num.js';
import { roundStep, compAmt, lineAmt, rupiah, sen, withOh } from '../estimate/calc.js';
import { dbByCode } from '../estimate/db.js';

function total(db, data) {
  const set = data.main?.set || {};
  const oh = set.oh == null ? 10 : num(set.oh);
  const ppn = set.ppn == null ? 11 : num(set.ppn);
  const step = num(set.rhs);

  const price = new Map();
  const p = data.hsd?.p || {};
  for (const c of db.h) price.set(c.k, db.DBK.has(c.k) && Object.hasOwn(p, c.k) ? Number(p[c.k]) || 0 : 0);
  for (const e of data.hsd?.c || []) price.set(e.k, Number(e.h) || 0);

  const own = new Map();
  for (const a of data.ahsp?.a || []) if (a && !own.has(a.k)) own.set(a.k, a);
  const dbA = dbByCode(db);

  const unitOf = new Map();
  const unitPrice = (code) => {
    if (unitOf.has(code)) return unitOf.get(code);
    let u = null;
    const a = own.get(code);
    if (a) {
      u = 0;
      for (const c of a.c || []) u += compAmt(c.q, price.get(c.k) || 0);
    } else {
      const x = dbA.get(code);
      if (x) {
        u = 0;
        for (const [at, q] of x[5]) {
          const comp = db.h[at];
          if (comp) u += compAmt(q, price.get(comp.k) || 0);
        }
      }
    }
    if (u !== null) u = roundStep(step, withOh(sen(u), oh));
    unitOf.set(code, u);
    return u;
  };

  let sub = 0;
  for (const r of data.rab?.r || []) {
    const u = unitPrice(r.a);
    if (u !== null) sub += lineAmt(r.v, u);
  }
  return sub + rupiah((sub * ppn) / 100);
}

/** The total of exchange-form `data` over the reference database `db` (from `loadDB`); 0 on any error. */
export function metaOf(db, data) {
  try {
    const t = total(db, data);
    return Number.isFinite(t) ? t : 0;
  } catch {
    return 0;
  }
}
