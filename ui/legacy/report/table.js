// Report tables: a header that repeats on every printed page, and the small cell helpers.

import { esc } from '../view/esc.js';

/**
 * A table: `cols` [label, class] (class "n" right-aligns numbers, "c" centres), `body` the rows'
 * markup. `cls` adds a class to the table.
 */
export function tbl(cols, body, cls = '') {
  return `<table class="rt${cls ? ` ${cls}` : ''}">${thead(cols)}<tbody>${body}</tbody></table>`;
}

/** The header of a table of `cols` [label, class]. */
export const thead = (cols) => `<thead><tr>${cols.map(([label, c]) => `<th${c ? ` class="${c}"` : ''}>${esc(label)}</th>`).join('')}</tr></thead>`;

/**
 * One row of cells [text, class, span, mark]; texts are escaped here. A mark names the cell for
 * the validation's read-back of the printed numbers (`data-ck`).
 */
export function tr(cells, cls = '') {
  return `<tr${cls ? ` class="${cls}"` : ''}>${cells.map(([t, c, span, mark]) => `<td${c ? ` class="${c}"` : ''}${span ? ` colspan="${span}"` : ''}${mark ? ` data-ck="${esc(mark)}"` : ''}>${esc(t)}</td>`).join('')}</tr>`;
}

/** A footnote under a table. */
export const foot = (text) => `<p class="rfn">${esc(text)}</p>`;
