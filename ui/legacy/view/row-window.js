// Row windows of long tables, without the page: which rows of a list are on screen, the gaps
// that stand in for the rows not drawn, the rows a filter text keeps, and the next row that has a
// given cell. The long-table view (long-table.js) draws what these functions decide.

/**
 * Top offsets of `n` rows whose heights `h(i)` gives: offs[i] is the top of row i, offs[n] the
 * height of all rows.
 */
export function offsets(n, h) {
  const offs = new Float64Array(n + 1);
  for (let i = 0; i < n; i++) offs[i + 1] = offs[i] + h(i);
  return offs;
}

// Smallest i in [lo, offs.length - 1] for which right(offs[i]) is false (offs rises).
function bisect(offs, lo, right) {
  let hi = offs.length - 1;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (right(offs[mid])) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// First row whose bottom lies below y.
const rowAt = (offs, y) => bisect(offs, 1, (o) => o <= y) - 1;

/**
 * The rows that meet the band [top, bottom) of the table (table coordinates): { start, end },
 * end exclusive. A band above the table gives its first row, one below it its last, so a window
 * is never empty while there are rows.
 */
export function span(offs, top, bottom) {
  const n = offs.length - 1;
  if (n <= 0) return { start: 0, end: 0 };
  const start = Math.min(rowAt(offs, Math.max(0, top)), n - 1);
  const end = Math.max(start + 1, Math.min(n, bisect(offs, 0, (o) => o < bottom)));
  return { start, end };
}

/**
 * What to draw for the window [start, end) and the extra rows `keep` (rows that must stay in the
 * page, such as the one holding the focus): in table order, { gap: height } for rows left out and
 * { i } for drawn rows. Zero gaps are left out.
 */
export function parts(offs, start, end, keep = []) {
  const n = offs.length - 1;
  const drawn = new Set();
  for (let i = start; i < end; i++) drawn.add(i);
  for (const i of keep) if (i >= 0 && i < n) drawn.add(i);
  const order = [...drawn].sort((a, b) => a - b);
  const out = [];
  let at = 0;
  for (const i of order) {
    if (offs[i] > offs[at]) out.push({ gap: offs[i] - offs[at] });
    out.push({ i });
    at = i + 1;
  }
  if (offs[n] > offs[at]) out.push({ gap: offs[n] - offs[at] });
  return out;
}

/** The words of a filter text: lower case, split at spaces. */
export function words(q) {
  return String(q || '').toLowerCase().split(/\s+/).filter(Boolean);
}

/**
 * Indices of the rows a filter text keeps. Rows with a `text` are kept when it contains every
 * word of the query (any case). Rows without one (headings, subtotals) belong to the group
 * `grp` and are kept when a row of their group is kept. An empty query keeps every row.
 */
export function keptRows(rows, q) {
  const ws = words(q);
  if (!ws.length) return rows.map((_, i) => i);
  const hit = rows.map((r) => typeof r.text === 'string' && ws.every((w) => r.text.toLowerCase().includes(w)));
  const groups = new Set();
  rows.forEach((r, i) => { if (hit[i] && r.grp != null) groups.add(r.grp); });
  const out = [];
  rows.forEach((r, i) => {
    if (hit[i] || (typeof r.text !== 'string' && r.grp != null && groups.has(r.grp))) out.push(i);
  });
  return out;
}

/**
 * The nearest row after (dir 1) or before (dir -1) row `from` for which `has(i)` holds, or -1.
 */
export function step(n, from, dir, has) {
  for (let i = from + dir; i >= 0 && i < n; i += dir) if (has(i)) return i;
  return -1;
}
