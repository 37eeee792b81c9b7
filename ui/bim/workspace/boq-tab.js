// The "BOQ" tab of the BIM workspace: one row per group under the storey filter (tick, details,
// storey, work, type and materials, element count, main quantity, AHSP lines, estimated cost, RAB
// status), the total of the ticked groups, and each group's details below its row. A click on a
// row makes the group active and shows it in 3-D; a double click zooms to it.

import { longTable, noteFocus } from '../../legacy/view/long-table.js';
import { fq, rp } from '../../legacy/core/estimate/num.js';
import { groupSum, isTicked, shownGroups } from './state.js';
import { detailsHtml, detailsClick, detailsChange } from './group-details.js';

const STATUS = { in: '<span class="ok">✓ di RAB</span>', again: '<span class="warnc">↻ kirim ulang</span>', '': '' };
const DETAIL = '\u0001d';

/** The work of a group as the bill names it: the zone before the category. */
const workOf = (g) => `${g.zone ? `${g.zone} · ` : ''}${g.kat}`;

function rowHtml(ws, g, sum) {
  const { st, svc: { esc } } = ws;
  const k = esc(g.key);
  const open = st.open.has(g.key);
  const name = esc(`${workOf(g)} ${g.type} · ${g.storey}`);
  const n = sum.lines.length;
  const qty = `${fq(sum.main.v)} ${esc(sum.main.unit)}${sum.missing ? ' <span class="chip warn" title="Ada elemen tanpa nilai">!</span>' : ''}`;
  return `<tr class="bg${st.active === g.key ? ' act' : ''}" data-act="row" data-g="${k}" tabindex="0">
<td><input type="checkbox" data-act="tick" data-g="${k}"${isTicked(st, g) ? ' checked' : ''} aria-label="Centang ${name}"></td>
<td><button type="button" class="tg" data-act="open" data-g="${k}" aria-expanded="${open}" aria-label="Rincian ${name}">${open ? '▾' : '▸'}</button></td>
<td>${esc(g.storey)}</td><td>${esc(workOf(g))}</td>
<td>${esc(g.type)}${g.mat ? `<div class="sm mut">${esc(g.mat)}</div>` : ''}</td>
<td class="num">${g.ids.length}</td><td class="num" data-q>${qty}</td>
<td>${n ? `${n} item AHSP` : '<span class="chip">belum dipetakan</span>'}</td>
<td class="num">${sum.cost ? esc(rp(sum.cost)) : ''}</td><td data-status>${STATUS[sum.status]}</td></tr>`;
}

export const boqTab = {
  id: 'boq',
  label: (ws) => `BOQ (${shownGroups(ws.st).length})`,
  html(ws) {
    const { st, svc: { esc } } = ws;
    const groups = shownGroups(st);
    if (!groups.length) return '<p class="mut">Tidak ada grup BOQ di lantai ini.</p>';
    const sums = new Map(groups.map((g) => [g.key, groupSum(st, g)]));
    const rows = [];
    for (const g of groups) {
      rows.push({ key: g.key, kind: 'g', text: `${g.storey} ${workOf(g)} ${g.type}`, html: () => rowHtml(ws, g, sums.get(g.key)) });
      if (st.open.has(g.key)) {
        rows.push({ key: g.key + DETAIL, kind: 'd', html: () => `<tr class="gd" data-gd="${esc(g.key)}"><td colspan="10">${detailsHtml(ws, g, sums.get(g.key))}</td></tr>` });
      }
    }
    const total = groups.filter((g) => isTicked(st, g)).reduce((s, g) => s + sums.get(g.key).cost, 0);
    noteFocus();
    return `${longTable({
      id: 'bim-boq', cols: 10, cls: 'bim-t boq', rows,
      head: '<thead><tr><th></th><th></th><th>Lantai</th><th>Pekerjaan</th><th>Tipe / material</th><th>Elemen</th><th>Kuantitas</th><th>AHSP</th><th>Perkiraan biaya</th><th>Status</th></tr></thead>',
    })}
<p class="boq-foot">Total grup tercentang <b data-total>${esc(rp(total))}</b> <span class="sm mut">(sebelum overhead &amp; PPN)</span></p>`;
  },
  click(ws, el, act, e) {
    const { st } = ws;
    const key = el.dataset.g;
    if (act === 'open') {
      if (st.open.has(key)) st.open.delete(key);
      else st.open.add(key);
      ws.redraw();
    } else if (act === 'row') {
      if (e?.target.closest('input, button, select, label')) return;
      ws.activate(key, false);
    } else if (act !== 'tick') detailsClick(ws, el, act);
  },
  dblclick(ws, el, act) {
    if (act === 'row') ws.activate(el.dataset.g, true);
  },
  change(ws, el, act) {
    const { st } = ws;
    if (act === 'tick') {
      st.sel[el.dataset.g] = el.checked;
      ws.store('sel');
      ws.redraw();
    } else detailsChange(ws, el, act);
  },
};
