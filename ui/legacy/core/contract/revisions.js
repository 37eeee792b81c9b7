// Revisions of the RAB and the change order against the contract revision. A revision is a frozen
// copy of every RAB row (volume and unit price) kept in the record's list `revs`; the current RAB
// is the pseudo-revision "cur", built from the estimate on demand. Pure: the caller commits.

import { num } from '../estimate/num.js';
import { ROM } from '../estimate/words.js';
import { rupiah, qty4 } from '../estimate/calc.js';

/** At most this many revisions per project. */
export const MAXREV = 12;

export const CUR = 'cur';
export const CUR_NAME = 'RAB saat ini';
export const FULL_MSG = `Maksimal ${MAXREV} revisi per proyek. Hapus revisi lama dulu.`;

// Volumes closer than this are equal; unit prices within a sen are equal.
const EPS_V = 1e-9;
const EPS_H = 0.01;

/** Amount of one line as the sheet carries it: volume to four decimals × unit price, whole rupiah. */
export const lineOf = (v, hs) => rupiah(qty4(v) * hs);

/** A new revision id: "v", the time in base 36 and four random base-36 characters. */
export function revId(now, random = Math.random) {
  let s = 'v' + now.toString(36);
  for (let i = 0; i < 4; i++) s += Math.floor(random() * 36).toString(36);
  return s;
}

/** The number of the next revision: one above the highest number in the names (Rev.0 first). */
export function revNext(revs) {
  let top = -1;
  for (const r of revs || []) {
    const m = /\d+/.exec(String(r?.n ?? ''));
    const k = m ? Number(m[0]) : -1;
    if (k > top) top = k;
  }
  return top + 1;
}

/** The entries of the estimate `est`: one per calculation row, in RAB order. */
export function entriesOf(est) {
  return est.rows.map((o) => ({
    id: o.r.id ?? '',
    k: o.a ? o.a.k : '',
    u: o.u,
    s: o.a ? o.a.s || '' : '',
    v: Number(o.r.v) || 0,
    hs: Math.round(o.hs * 1e4) / 1e4,
    g: o.g || '',
  }));
}

/** The entries of a revision; a damaged list (from an edited file) counts as empty. */
export const ents = (rev) => (Array.isArray(rev?.d) ? rev.d.filter((e) => e && typeof e === 'object') : []);

/** The current RAB as a pseudo-revision. */
export function revCur(ctx, est) {
  const set = ctx.rec.set || {};
  return { id: CUR, n: CUR_NAME, t: 0, note: '', oh: num(set.oh), ppn: num(set.ppn), d: entriesOf(est) };
}

/**
 * Saves the current RAB as a new revision. Returns { rev } with the revision appended to
 * `ctx.rec.revs`, or { err } with the notice when the list is full (nothing changes).
 */
export function revAdd(ctx, est, note = '', now = Date.now(), random = Math.random) {
  const rec = ctx.rec;
  if (!Array.isArray(rec.revs)) rec.revs = [];
  if (rec.revs.length >= MAXREV) return { err: FULL_MSG };
  const cur = revCur(ctx, est);
  const rev = { id: revId(now, random), n: `Rev.${revNext(rec.revs)}`, t: now, note: String(note ?? '').trim(), oh: cur.oh, ppn: cur.ppn, d: cur.d };
  rec.revs.push(rev);
  return { rev };
}

/** The revision of that id ("cur", "" or absent: the current RAB), or null when it is gone. */
export function revById(ctx, id, est) {
  if (!id || id === CUR) return revCur(ctx, est);
  return (ctx.rec.revs || []).find((r) => r.id === id) || null;
}

/** Subtotal, VAT and total of a revision, with its own VAT rate. */
export function revTot(rev) {
  let sub = 0;
  for (const e of ents(rev)) sub += lineOf(Number(e.v) || 0, Number(e.hs) || 0);
  const ppn = rupiah((sub * num(rev.ppn)) / 100);
  return { sub, ppn, total: sub + ppn };
}

/** "RAB saat ini", or the name with " – note" when there is a note. */
export function revNm(rev) {
  if (!rev) return '';
  if (rev.id === CUR) return CUR_NAME;
  return rev.note ? `${rev.n} – ${rev.note}` : rev.n;
}

/** Removes a revision and every setting that pointed to it. */
export function revDel(ctx, id) {
  const rec = ctx.rec;
  rec.revs = (rec.revs || []).filter((r) => r.id !== id);
  const set = rec.set || {};
  for (const k of ['krev', 'rva', 'rvb']) if (set[k] === id) delete set[k];
}

/** Marks a revision as the contract, or removes the mark when it already is. */
export function revKontrak(ctx, id) {
  const set = ctx.rec.set || (ctx.rec.set = {});
  if (set.krev === id) delete set.krev;
  else set.krev = id;
}

/**
 * Row-by-row comparison of an older and a newer revision: every newer entry with its match (same
 * row id, else the first unused older entry of the same code and description), then the older
 * entries left over as deleted. Each entry: g, u, s, k, a (older or null), b (newer or null).
 */
export function revCmp(A, B) {
  const old = ents(A);
  const used = new Array(old.length).fill(false);
  const out = [];
  const take = (pred) => {
    const i = old.findIndex((e, j) => !used[j] && pred(e));
    if (i < 0) return null;
    used[i] = true;
    return old[i];
  };
  for (const b of ents(B)) {
    const a = take((e) => e.id === b.id) || take((e) => e.k === b.k && e.u === b.u);
    out.push({ g: b.g, u: b.u, s: b.s, k: b.k, a, b });
  }
  old.forEach((a, i) => {
    if (!used[i]) out.push({ g: a.g, u: a.u, s: a.s, k: a.k, a, b: null });
  });
  return out;
}

/** The remark of a comparison entry: "baru", "dihapus", "volume & harga", "volume", "harga" or "". */
export function cmpRemark(e) {
  if (!e.a) return 'baru';
  if (!e.b) return 'dihapus';
  const dv = Math.abs((Number(e.a.v) || 0) - (Number(e.b.v) || 0)) > EPS_V;
  const dh = Math.abs((Number(e.a.hs) || 0) - (Number(e.b.hs) || 0)) > EPS_H;
  return dv && dh ? 'volume & harga' : dv ? 'volume' : dh ? 'harga' : '';
}

/**
 * Groups consecutive entries of the same group name under headers numbered I, II, …; items are
 * numbered by the numeral and their position. → [{ no, g, items: [{ no, e }] }]
 */
export function grpRows(entries) {
  const out = [];
  let cur = null;
  for (const e of entries) {
    if (!cur || cur.g !== e.g) {
      cur = { no: ROM(out.length + 1), g: e.g, items: [] };
      out.push(cur);
    }
    cur.items.push({ no: `${cur.no}.${cur.items.length + 1}`, e });
  }
  return out;
}

/** Change of `b` against `a` as a share of `a` in percent, or null when `a` is 0. */
export const share = (x, base) => (base ? (x / base) * 100 : null);

/**
 * The change order between the contract revision and the current RAB, or null without a contract
 * revision. → { rev (contract), rows: [{ e, vk, va, hs, dv, nw, tb, kr }], kon, tb, kr, ak, vf, over }
 */
export function ccoData(ctx, est) {
  const id = ctx.rec.set?.krev;
  if (!id) return null;
  const K = (ctx.rec.revs || []).find((r) => r.id === id);
  if (!K) return null;
  const rows = revCmp(K, revCur(ctx, est)).map((e) => {
    const vk = e.a ? Number(e.a.v) || 0 : 0;
    const va = e.b ? Number(e.b.v) || 0 : 0;
    const hs = e.a ? Number(e.a.hs) || 0 : Number(e.b.hs) || 0;
    const dv = va - vk;
    const amt = lineOf(Math.abs(dv), hs);
    return { e, vk, va, hs, dv, nw: !e.a, tb: dv > 0 ? amt : 0, kr: dv < 0 ? amt : 0, kon: lineOf(vk, hs) };
  });
  let kon = 0;
  let tb = 0;
  let kr = 0;
  for (const r of rows) {
    kon += r.kon;
    tb += r.tb;
    kr += r.kr;
  }
  const vf = num(K.ppn) / 100;
  return { rev: K, rows, kon, tb, kr, ak: kon + tb - kr, vf, over: tb > 0.1 * kon + 1e-6 };
}

/** Whether a change-order row changes the volume. */
export const ccoChanged = (r) => Math.abs(r.dv) > EPS_V;
