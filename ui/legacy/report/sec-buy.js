// Report section "Daftar belanja material": the purchase list by material group, its total, the
// reconciliation against the RAB's material cost and the notes.

import { esc } from '../view/esc.js';
import { rp, rps, fxd, fq } from '../core/estimate/num.js';
import { ROM } from '../core/estimate/words.js';
import { buyList } from '../core/buy/count.js';
import { buyMem, nbTxt, ritTxt, rpSigned, rekonLines, rekonVerdict, REKON_TITLE, TOTAL_LABEL, BUY_NOTES } from '../core/buy/texts.js';
import { registerSection } from './registry.js';
import { tbl, tr, foot } from './table.js';

/** The name of a line with its members under it. */
export const nameCell = (l) => {
  const mem = buyMem(l);
  return `${esc(l.e.n)}${mem ? `<div class="bmem">${esc(mem)}</div>` : ''}`;
};

/** The purchase unit of a line: label, note and truck trips, one under the other. */
export const unitCell = (b, bo) => [b.opt.l, b.opt.t, ritTxt(b, bo)].filter(Boolean).map((t, i) => (i ? `<div class="bnote">${esc(t)}</div>` : esc(t))).join('');

/** The reconciliation table and its verdict. */
export function rekonBlock(rk) {
  const rows = rekonLines(rk).map(([label, v, bold]) => `<tr${bold ? ' class="tot"' : ''}><td>${esc(label)}</td><td class="n">${esc(rpSigned(v))}</td></tr>`).join('');
  return `<h3>${esc(REKON_TITLE)}</h3><table class="rt rt-rekon"><tbody>${rows}</tbody></table>`
    + `<p class="${rk.ok ? 'rok' : 'rwarn'} nobr" data-rekon="${rk.ok ? 'ok' : 'no'}">${esc(rekonVerdict(rk))}</p>`;
}

/** The total line of the list over `span` columns. */
export const totalRow = (t, span) => tr([[TOTAL_LABEL, 'r', span], [rp(t), 'n']], 'tot');

export function belanjaBody({ ctx, est }) {
  const L = buyList(ctx, est);
  if (!L.lines.length) return '<p class="mut">Belum ada material.</p>';
  let body = '';
  L.groups.forEach(([g, lines], gi) => {
    body += tr([[ROM(gi + 1), 'c'], [g.toUpperCase(), '', 6]], 'grp');
    lines.forEach((l, i) => {
      const b = l.b;
      const need = `${fxd(b.qs, 3)} ${l.e.s ?? ''}${b.sf ? ` (+${fq(b.sf)}%)` : ''}`;
      body += `<tr><td class="c">${i + 1}</td><td>${nameCell(l)}</td><td class="n">${esc(need)}</td><td class="n">${esc(b.nob ? '–' : nbTxt(b))}</td>`
        + `<td>${unitCell(b, L.bo)}</td><td class="n">${esc(b.nob ? '–' : rps(b.hb))}</td><td class="n">${esc(b.nob ? 'tidak dibeli' : rp(b.cost))}</td></tr>`;
    });
  });
  body += totalRow(L.rk.t, 6);
  const cols = [['No', 'c'], ['Uraian material'], ['Kebutuhan (termasuk susut)', 'n'], ['Jumlah beli', 'n'], ['Satuan beli'], ['Harga per satuan beli', 'n'], ['Perkiraan biaya', 'n']];
  return tbl(cols, body, 'rt-buy') + rekonBlock(L.rk) + BUY_NOTES.map(foot).join('');
}

registerSection('belanja', belanjaBody);
