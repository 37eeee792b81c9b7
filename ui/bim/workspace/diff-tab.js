// The "Perubahan" tab of the BIM workspace: the comparison of the model with the one imported
// before it (new, changed and removed elements, up to 300 rows of each), and "Perubahan model",
// which colours new and changed elements in 3-D.

import { longTable } from '../../legacy/view/long-table.js';
import { fq } from '../../legacy/core/estimate/num.js';
import { signatures, compareModel, volumeOf } from '../core/compare.js';

/** Rows listed per kind of change. */
export const ROWS_MAX = 300;
export const NO_BASE = 'Belum ada model sebelumnya untuk dibandingkan.';

/** The stored comparison when it is whole (a damaged value counts as none). */
const diffOf = (st) => {
  const d = st.diff;
  return d && Array.isArray(d.neu) && Array.isArray(d.chg) && Array.isArray(d.del) ? d : null;
};

/** The number of changed elements of a comparison (0 without one). */
export const changeCount = (d) => (d ? d.neu.length + d.chg.length + d.del.length : 0);

const signed = (v) => `${v > 0 ? '+' : ''}${fq(v)}`;
const HEAD = (cols) => `<thead><tr>${cols.map((c) => `<th>${c}</th>`).join('')}</tr></thead>`;

function table(id, title, cols, list, row) {
  if (!list.length) return '';
  const shown = list.slice(0, ROWS_MAX);
  const more = list.length > shown.length ? `<p class="mut">${ROWS_MAX} pertama dari ${list.length}.</p>` : '';
  return `<h3>${title}</h3>${longTable({
    id, cols: cols.length, cls: 'bim-t', head: HEAD(cols),
    rows: shown.map((x, i) => ({ key: String(i), html: () => row(x), text: String(i) })),
  })}${more}`;
}

/** What an import needs of the model it replaces: its file name and the signatures of its elements. */
export function beforeImport(st) {
  return st.model ? { file: st.model.file, sig: signatures(st.elements, st.storeys) } : null;
}

/**
 * After an import and its rebuild: the comparison with the model it replaced (null for a first
 * model), with the change colouring switched on when something changed.
 */
export function afterImport(st, before) {
  st.diff = before ? compareModel(before.sig, st.elements, st.storeys, { base: before.file }) : null;
  st.paint = !!st.diff && !st.diff.none;
}

/** The element's storey name. */
const storeyOf = (st, el) => st.storeys.find((s) => s.id === el?.storey)?.name ?? '';

export const diffTab = {
  id: 'diff',
  label: (ws) => `Perubahan (${changeCount(diffOf(ws.st))})`,
  html(ws) {
    const { st, svc: { esc } } = ws;
    const d = diffOf(st);
    if (!d) return `<p class="mut">${esc(NO_BASE)}</p>`;
    const el = (id) => st.byId.get(id);
    const when = d.at ? ` (${esc(new Date(d.at).toLocaleString('id-ID'))})` : '';
    const td = (x) => `<td>${esc(x)}</td>`;
    const num = (x) => `<td class="num">${esc(x)}</td>`;
    return `<p>Dibanding model sebelumnya <b>${esc(d.base)}</b>${when}:</p>
<p class="bim-diff-n"><span data-n="baru">${d.neu.length} baru</span> · <span data-n="berubah">${d.chg.length} berubah</span> · <span data-n="hilang">${d.del.length} hilang</span></p>
${d.none ? '' : `<label><input type="checkbox" data-act="paint"${st.paint ? ' checked' : ''}> Perubahan model</label>
<span class="mut">baru hijau, berubah oranye di 3D</span>`}
${table('bim-diff-new', 'Baru', ['Kategori', 'Tipe', 'Nama', 'Lantai', 'Selisih volume (m³)'], d.neu, (id) => {
    const e = el(id);
    return `<tr>${td(e?.kat)}${td(e?.type)}${td(e?.name)}${td(storeyOf(st, e))}${num(signed(e ? volumeOf(e) : 0))}</tr>`;
  })}
${table('bim-diff-chg', 'Berubah', ['Kategori', 'Nama', 'Lantai', 'Tipe sebelumnya', 'Tipe sekarang', 'Selisih volume (m³)'], d.chg, (c) => {
    const e = el(c.id);
    return `<tr>${td(e?.kat)}${td(e?.name)}${td(storeyOf(st, e))}${td(c.t0)}${td(c.t1)}${num(signed(c.dv))}</tr>`;
  })}
${table('bim-diff-del', 'Hilang', ['Kategori', 'Tipe', 'Nama', 'Lantai', 'Selisih volume (m³)'], d.del,
    (x) => `<tr>${td(x.k)}${td(x.t)}${td(x.n)}${td(x.st)}${num(signed(-x.v))}</tr>`)}`;
  },
  change(ws, el, act) {
    if (act !== 'paint') return;
    ws.st.paint = el.checked;
    ws.viewer?.paint?.(ws.st.paint ? diffOf(ws.st)?.cls || null : null);
  },
};
