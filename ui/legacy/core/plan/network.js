// The work network: items placed on a day axis by their section's category relations, their
// order inside the section, the technical constraints and, when the site has a capacity, a
// levelling pass that keeps the people on site under it.

import { GREL, GCN, CURE, gcat } from './cats.js';
import { techOf, techOrd, techCons } from './tech.js';
import { labLoad, isMinor } from './labour.js';
import { LIM } from './settings.js';

/** Shifts of one item at most while levelling. */
export const SHIFT_MAX = 3000;

/**
 * The fixed inputs of the network for the calculation `est` and the analyses `A` (one per row):
 * roles and keys, constraints, technical order and the category of every section.
 */
export function netOf(ctx, est, A) {
  const T = techOf(est);
  const bag = ctx.rec.bag || [];
  const cat = new Map();
  for (const o of est.rows) if (!cat.has(o.bi)) cat.set(o.bi, gcat(bag[o.bi]?.n ?? o.g));
  return { est, A, T, cons: techCons(est, T), ord: techOrd(est, T), cat };
}

// A binary heap of row indices by (priority, index).
function heap(prio) {
  const h = [];
  const less = (a, b) => prio[a] < prio[b] || (prio[a] === prio[b] && a < b);
  return {
    get size() {
      return h.length;
    },
    push(x) {
      h.push(x);
      let i = h.length - 1;
      while (i > 0) {
        const p = (i - 1) >> 1;
        if (!less(h[i], h[p])) break;
        [h[i], h[p]] = [h[p], h[i]];
        i = p;
      }
    },
    pop() {
      const top = h[0];
      const last = h.pop();
      if (h.length) {
        h[0] = last;
        let i = 0;
        for (;;) {
          const l = 2 * i + 1;
          const r = l + 1;
          let m = i;
          if (l < h.length && less(h[l], h[m])) m = l;
          if (r < h.length && less(h[r], h[m])) m = r;
          if (m === i) break;
          [h[i], h[m]] = [h[m], h[i]];
          i = m;
        }
      }
      return top;
    },
  };
}

/**
 * Topological order (`topo`) of `n` rows under the constraints `cons` (per row its entries
 * [predecessors, …]; every predecessor of an entry counts): among the free rows the one of
 * smallest priority (then lowest index) goes first; a cycle is broken by taking the
 * smallest-priority row of all not yet taken.
 */
export function topo(n, cons, prio) {
  const deg = new Int32Array(n);
  // Predecessor lists are shared between rows: per list the rows that wait on it, per row the
  // lists it is in.
  const waiting = new Map();
  for (let i = 0; i < n; i++) {
    for (const c of cons[i]) {
      deg[i] += c[0].length;
      let w = waiting.get(c[0]);
      if (!w) waiting.set(c[0], (w = []));
      w.push(i);
    }
  }
  const inLists = Array.from({ length: n }, () => []);
  for (const [list, w] of waiting) for (const p of list) inLists[p].push(w);
  const taken = new Uint8Array(n);
  const free = heap(prio);
  for (let i = 0; i < n; i++) if (!deg[i]) free.push(i);
  const out = [];
  while (out.length < n) {
    let x = -1;
    while (free.size) {
      const y = free.pop();
      if (!taken[y]) {
        x = y;
        break;
      }
    }
    if (x < 0) {
      for (let i = 0; i < n; i++) {
        if (!taken[i] && (x < 0 || prio[i] < prio[x])) x = i;
      }
    }
    taken[x] = 1;
    out.push(x);
    for (const w of inLists[x]) for (const s of w) if (--deg[s] === 0 && !taken[s]) free.push(s);
  }
  return out;
}

const modeOf = (r) => (r.jm === 'u' || r.jm === 'b' || r.jm === 'm' ? r.jm : 'a');

/**
 * One run of the network (`spanRun`). `D` durations per row, `cap` site capacity (0 = none),
 * `order` processing order, `fixG` section index → fixed group duration (second run) or null.
 * Returns { se [[s, e]], T, gs [{bi, cat, s, e, why}], why [] }.
 */
export function spanRun(net, D, cap, order, fixG = null) {
  const { est, A, T: tech, cons, cat } = net;
  const rows = est.rows;
  const n = rows.length;
  const S0 = new Int32Array(n);
  const E0 = new Int32Array(n);
  const why = new Array(n).fill('');
  const groups = new Map();
  const made = [];
  let load = cap > 0 ? new Float64Array(1024) : null;
  let T = 0;
  for (const i of order) {
    const o = rows[i];
    const d = D[i];
    if (!o.a || !(d > 0)) continue;
    let g = groups.get(o.bi);
    if (!g) {
      g = newGroup(o.bi, cat.get(o.bi), made, fixG);
      groups.set(o.bi, g);
    }
    const m = modeOf(o.r);
    const ms = Math.round(Math.min(Number(o.r.s) || 0, LIM.s));
    const prev = g.prev;
    const minor = isMinor(A[i], d);
    let s;
    let w;
    if (m === 'm' && ms > 0) {
      s = ms;
      w = 'manual';
    } else if (m === 'b' && prev) {
      s = prev[0];
      w = 'bersamaan (manual)';
    } else if (m === 'u') {
      s = prev ? prev[1] + 1 : g.s;
      w = 'setelah sebelumnya (manual)';
    } else if (!prev) {
      s = g.s;
      w = `awal kelompok: ${g.why}`;
    } else if (minor) {
      s = prev[1];
      w = 'pekerjaan kecil, bersamaan akhir pekerjaan sebelumnya';
    } else if (d >= 3 && prev[1] - prev[0] + 1 >= 3) {
      const pd = prev[1] - prev[0] + 1;
      s = Math.max(prev[0] + Math.ceil(pd / 2), prev[1] - d + 2);
      w = 'bertahap mengikuti pekerjaan sebelumnya (mulai saat 50%)';
    } else {
      s = prev[1] + 1;
      w = 'setelah pekerjaan sebelumnya';
    }
    if (m === 'a') {
      for (const [list, type, lag, text] of cons[i]) {
        for (const p of list) {
          const pe = E0[p];
          if (!(pe > 0)) continue;
          const ps = S0[p];
          const v = type === 'FS' ? pe + 1 + lag
            : type === 'SS' ? ps + lag
              : type === 'SS70' ? ps + Math.ceil(0.7 * (pe - ps + 1))
                : pe + lag - d + 1;
          if (v > s) {
            s = v;
            if (text) w = text;
          }
        }
      }
    }
    if (s < 1) s = 1;
    if (load && m !== 'm') {
      const full = labLoad(o, A[i], d);
      const part = Math.min(full, cap);
      const from = s;
      const need = from + SHIFT_MAX + d + 1;
      if (need > load.length) {
        const grown = new Float64Array(Math.max(need, load.length * 2));
        grown.set(load);
        load = grown;
      }
      // A full day blocks every window that holds it: the next window to try starts after it.
      for (let y = s; y < s + d;) {
        const ex = load[y];
        if (ex !== 0 && ex + part > cap + 1e-9) {
          if (y + 1 - from > SHIFT_MAX) {
            s = from + SHIFT_MAX;
            break;
          }
          s = y + 1;
        }
        y++;
      }
      if (s > from) w += ' · digeser karena kapasitas tenaga di lokasi penuh';
      for (let y = s; y < s + d; y++) load[y] += full;
    }
    const e = s + d - 1;
    S0[i] = s;
    E0[i] = e;
    why[i] = w;
    if (!(m === 'a' && tech.role[i] === 'kpr')) {
      const keep = prev && (m === 'b' || m === 'm' || (minor && m === 'a'));
      if (!keep) g.prev = [s, e];
      if (s < g.s) g.s = s;
      if (e > g.e) g.e = e;
    }
    if (e > T) T = e;
  }
  const se = new Array(n);
  for (let i = 0; i < n; i++) se[i] = [S0[i], E0[i]];
  const gs = made.map(({ bi, cat: c, s, e, why: w }) => ({ bi, cat: c, s, e, why: w }));
  return { se, T, gs, why };
}

// A new group of section `bi` of category `c`, started by the relations to the earlier groups;
// `made` holds the groups by section index and gets the new one in its place.
function newGroup(bi, c, made, fixG) {
  let at = made.length;
  while (at > 0 && made[at - 1].bi > bi) at--;
  const nearest = (cc) => {
    for (let x = at - 1; x >= 0; x--) if (made[x].cat === cc) return made[x];
    return null;
  };
  const dur = (p) => (fixG ? fixG.get(p.bi) ?? 0 : p.e - p.s + 1);
  let st = 1;
  let why = 'awal proyek';
  let related = false;
  for (const [cc, pc, type, val] of GREL) {
    if (cc !== c) continue;
    const p = nearest(pc);
    if (!p) continue;
    related = true;
    const v = type === 'FS' ? p.e + 1 + val : p.s + Math.ceil(val * dur(p));
    if (v > st) {
      st = v;
      why = type === 'FS'
        ? `setelah ${GCN[pc]} selesai${val ? ` + ${val} hari perawatan beton` : ''}`
        : `saat ${GCN[pc]} berjalan ${Math.round(val * 100)}%`;
    }
  }
  if (c !== 'lain') {
    const p = nearest(c);
    if (p) {
      related = true;
      const cure = c === 'struktur' ? CURE : 0;
      if (p.e + 1 + cure > st) {
        st = p.e + 1 + cure;
        why = `setelah kelompok ${GCN[c]} sebelumnya selesai${cure ? ` + ${cure} hari perawatan beton` : ''}`;
      }
    }
  }
  if (!related && at > 0) {
    st = made[at - 1].e + 1;
    why = 'setelah kelompok sebelumnya selesai';
  }
  const g = { bi, cat: c, s: st, e: st - 1, why, prev: null };
  made.splice(at, 0, g);
  return g;
}

/**
 * The network pass (`span`): a first run in topological order by technical position; with a site
 * capacity `sc` > 0 a second, levelled run by first-run start (earliest first) with the group
 * durations of the first run kept.
 */
export function span(net, D, sc) {
  const n = net.est.rows.length;
  const pos = new Float64Array(n);
  net.ord.forEach((i, p) => {
    pos[i] = p;
  });
  const first = spanRun(net, D, 0, topo(n, net.cons, pos), null);
  if (!(sc > 0)) return first;
  const prio = new Float64Array(n);
  for (let i = 0; i < n; i++) prio[i] = first.se[i][0] * 10000 + pos[i];
  const fixG = new Map(first.gs.map((g) => [g.bi, g.e - g.s + 1]));
  return spanRun(net, D, sc, topo(n, net.cons, prio), fixG);
}
