// Daily field reports: the report period, the totals of a period (days, rain, worker-days) and
// the material balance against the RAB need.
//
// A report (one entry of the record's `log`): id, d date, cu weather, jh hours of rain (text),
// tk trade → persons, kj work done, mt materials received, al equipment, kd obstacles,
// f photos [{id, c caption}], m material lines [{k code, i received, u used}].

import { num, fxd } from '../estimate/num.js';
import { hsdOf, typ } from '../estimate/record.js';
import { dayNum, isoOf, ymd } from '../plan/dates.js';
import { randomChars } from '../versions/versions.js';

export const CUACA = ['Cerah', 'Berawan', 'Hujan ringan', 'Hujan lebat'];
export const TKL0 = ['Mandor', 'Kepala tukang', 'Tukang batu', 'Tukang kayu', 'Tukang besi', 'Tukang cat', 'Pekerja'];

/** A new report id: "g" and the time in base 36. */
export const logId = (now) => 'g' + Math.floor(now).toString(36);

/** A new photo id: "f", the time in base 36 and four random base-36 characters. */
export const fotoId = (now, random = Math.random) => 'f' + Math.floor(now).toString(36) + randomChars(4, random);

/** The reports of a record that can be shown: objects with a date text (others are left alone). */
export function logList(rec) {
  return (Array.isArray(rec?.log) ? rec.log : []).filter((r) => r !== null && typeof r === 'object' && typeof r.d === 'string');
}

/**
 * The report period {a, b}: b = the set end, else the newest report's date, else `today`;
 * a = the set start, else 6 days before b; swapped when a > b.
 */
export function lhRange(set, log, today) {
  const s = set || {};
  let b = ymd(s.lhb);
  if (!b) {
    for (const r of log || []) if (ymd(r?.d) && (!b || r.d > b)) b = r.d;
  }
  if (!b) b = ymd(today);
  let a = ymd(s.lha) || isoOf(dayNum(b) - 6);
  if (a > b) [a, b] = [b, a];
  return { a, b };
}

/** Reports dated a … b in date order. */
export function inPeriod(log, a, b) {
  return (log || []).filter((r) => r && r.d >= a && r.d <= b).sort((x, y) => (x.d < y.d ? -1 : x.d > y.d ? 1 : 0));
}

/** Whether a report's weather is rainy (any case of "hujan"). */
export const rainy = (r) => /hujan/i.test(String(r?.cu ?? ''));

/** Persons present in a report (trades with a count above 0). */
export function persons(r) {
  let n = 0;
  for (const v of Object.values(r?.tk || {})) if (Number(v) > 0) n += Number(v);
  return n;
}

/**
 * Totals of reports: n days, rain the rainy days, hours the hours of rain recorded, tk worker-days
 * per trade [[trade, persons]] in order of first appearance, total worker-days.
 */
export function periodSum(reports) {
  const tk = new Map();
  let rain = 0;
  let hours = 0;
  let total = 0;
  for (const r of reports) {
    if (rainy(r)) rain++;
    hours += Math.max(0, num(r.jh));
    for (const [k, v] of Object.entries(r.tk || {})) {
      const n = Number(v) || 0;
      if (n <= 0) continue;
      tk.set(k, (tk.get(k) || 0) + n);
      total += n;
    }
  }
  return { n: reports.length, rain, hours, tk: [...tk], total };
}

/** The RAB materials (basic-price codes of kind material needed by the estimate), by name. */
export function rabMats(ctx, est) {
  return Object.keys(est.need || {})
    .filter((k) => typ(ctx, k) === 'B')
    .map((k) => {
      const e = hsdOf(ctx, k);
      return { k, n: e?.n || k, s: e?.s ?? '' };
    })
    .sort((x, y) => x.n.localeCompare(y.n, 'id'));
}

const qty = (v) => Math.max(0, num(v));

/**
 * Material balance for the period a … b over all reports: per material code received and used
 * within the period (pi, pu) and up to b (ci, cu); RAB need; field stock ci − cu. Materials with
 * all four at 0 are left out; sorted by name.
 */
export function matBal(ctx, est, log, a, b) {
  const by = new Map();
  for (const r of log || []) {
    if (!r || !(r.d <= b) || !Array.isArray(r.m)) continue;
    for (const l of r.m) {
      if (!l || !l.k) continue;
      let x = by.get(l.k);
      if (!x) by.set(l.k, (x = { k: String(l.k), pi: 0, pu: 0, ci: 0, cu: 0 }));
      const i = qty(l.i);
      const u = qty(l.u);
      x.ci += i;
      x.cu += u;
      if (r.d >= a) {
        x.pi += i;
        x.pu += u;
      }
    }
  }
  return [...by.values()]
    .filter((x) => x.pi || x.pu || x.ci || x.cu)
    .map((x) => {
      const e = hsdOf(ctx, x.k);
      return { ...x, n: e?.n || x.k, s: e?.s ?? '', need: Number(est.need?.[x.k]) || 0, stock: x.ci - x.cu };
    })
    .sort((x, y) => x.n.localeCompare(y.n, 'id'));
}

/** Used up to the period end as % of the RAB need; null when there is no need. */
export function usedPct(line) {
  return line.need > 0 ? (line.cu / line.need) * 100 : null;
}

/** The "% terpakai" text: one decimal with a decimal comma, or "-" without a RAB need. */
export function usedTxt(line) {
  const p = usedPct(line);
  return p === null ? '-' : fxd(p, 1) + '%';
}

/** Whether the use exceeds 105 % of the RAB need. */
export const overUsed = (line) => {
  const p = usedPct(line);
  return p !== null && p > 105;
};

/**
 * A report as saved from the dialog: persons rounded to whole numbers (0 or less removes the
 * trade), material lines with neither received nor used above 0 dropped. Returns a new object.
 */
export function cleanReport(r) {
  const tk = {};
  for (const [k, v] of Object.entries(r.tk || {})) {
    const n = Math.round(num(v));
    if (String(k).trim() && n > 0) tk[String(k).trim()] = n;
  }
  const m = (r.m || []).filter((l) => l && l.k && (qty(l.i) > 0 || qty(l.u) > 0));
  return { ...r, tk, m };
}

/**
 * The period settings after saving a report dated `d`: when d lies outside the current period the
 * end moves to d and the start is cleared. Changes `set` in place; true when it changed.
 */
export function followDate(set, log, d, today) {
  const { a, b } = lhRange(set, log, today);
  if (d >= a && d <= b) return false;
  set.lhb = d;
  delete set.lha;
  return true;
}
