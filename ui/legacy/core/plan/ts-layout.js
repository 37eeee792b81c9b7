// Layout of the time schedule (the printed weekly-weight sheet): its rows, their wrapped
// descriptions and heights, the pages, and the position of the one S-curve across all pages.

/** A description in at most two lines of 52 characters (the second cut with "…"). */
export function wrap52(text) {
  const t = String(text ?? '').trim();
  if (t.length <= 52) return [t];
  const b = t.lastIndexOf(' ', 52);
  const [a, rest] = b < 20 ? [t.slice(0, 52), t.slice(52)] : [t.slice(0, b), t.slice(b + 1)];
  const second = rest.trim();
  return [a, second.length > 52 ? `${second.slice(0, 51)}…` : second];
}

/** Rows per page: 30 in landscape (`ori` "l"), 46 in portrait. */
export const perPage = (ori) => (ori === 'l' ? 30 : 46);

/** Height of a row: group headers 16, items 11 per text line plus 7. */
export const rowH = (r) => (r.head ? 16 : 11 * r.lines.length + 7);

/**
 * The rows: per work section a header { head: "I. NAME" } and its items with an analysis
 * { it, o, lines, bo weight % }.
 */
export function tsRows(est, plan) {
  const out = [];
  est.gs.forEach((g) => {
    out.push({ head: `${g.no}. ${String(g.n).toUpperCase()}` });
    for (const o of g.rows) {
      if (!o.a) continue;
      out.push({ it: plan.it[o.i], o, lines: wrap52(o.u), bo: est.sub ? (o.j / est.sub) * 100 : 0 });
    }
  });
  return out;
}

/** The rows split into pages of `perPage(ori)` rows. */
export function tsPages(rows, ori) {
  const n = perPage(ori);
  const out = [];
  for (let i = 0; i < rows.length; i += n) out.push(rows.slice(i, i + n));
  return out.length ? out : [[]];
}

/**
 * The curve's scale over the stacked pages: for page `p` the function from a cumulative % to the
 * y of that page's body (0 = top of its first row). 0 % sits at the bottom of the last page's
 * rows, 100 % 6 units below the top of the first page's rows.
 */
export function curveScale(pages) {
  const hs = pages.map((rows) => rows.reduce((s, r) => s + rowH(r), 0));
  const total = hs.reduce((s, x) => s + x, 0);
  const offs = [];
  hs.reduce((o, x, i) => {
    offs[i] = o;
    return o + x;
  }, 0);
  return { heights: hs, at: (p) => (pct) => total - (pct / 100) * (total - 6) - offs[p] };
}

/** Weight of an item in each week: weight × share of its work days in the week; Map week → %. */
export function weekShares(plan, it, bo) {
  const out = new Map();
  if (!(it && it.s > 0 && it.D > 0)) return out;
  for (let d = it.s; d <= it.e; d++) {
    const k = plan.wof(d);
    out.set(k, (out.get(k) || 0) + bo / it.D);
  }
  return out;
}
