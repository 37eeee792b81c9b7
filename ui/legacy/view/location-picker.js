// The project location choice of the basic-price tab: a search box over a list grouped by
// province. Searching hides what does not match without redrawing the page.

import { fq } from '../core/estimate/num.js';
import { OWN_IKK } from '../core/prices/prices.js';
import { esc } from './esc.js';

/** The location choice: "Pilih lokasi", the provinces with their locations, "Lokasi lain". */
export function locSelect(IKK, cur, act) {
  const groups = IKK.map((g) => `<optgroup label="${esc(g.p)}">${g.l.map(([n, v]) => `<option value="${esc(n)}"${n === cur ? ' selected' : ''}>${esc(n)} – IKK ${esc(fq(v))}</option>`).join('')}</optgroup>`).join('');
  return `<select data-act="${act}" aria-label="Lokasi proyek"><option value=""${cur ? '' : ' selected'}>Pilih lokasi</option>${groups}<option value="${OWN_IKK}"${cur === OWN_IKK ? ' selected' : ''}>Lokasi lain (isi IKK sendiri)</option></select>`;
}

/**
 * Hides the options whose province, a space and the option text do not contain the query (in
 * any case), and the provinces left empty. Returns the first visible location option, and how
 * many are visible.
 */
export function filterLoc(select, query) {
  const q = String(query ?? '').trim().toLowerCase();
  let n = 0;
  let first = null;
  for (const g of select.querySelectorAll('optgroup')) {
    let any = false;
    for (const o of g.querySelectorAll('option')) {
      const show = !q || (g.label + ' ' + o.textContent).toLowerCase().includes(q);
      o.hidden = !show;
      if (show) {
        any = true;
        n++;
        if (!first) first = o;
      }
    }
    g.hidden = !any;
  }
  return { n, first };
}

/** The hint under the search box. */
export function locHint(n) {
  return `${n} lokasi cocok` + (n > 0 ? ' – tekan Enter untuk memilih yang teratas' : '');
}

/**
 * After a location from the table is chosen: when the project's "Lokasi" is still empty, offers
 * to fill it with that name. `store(name)` writes it (commit and redraw are the caller's).
 * Resolves to whether it was filled.
 */
export async function offerLok(set, name, ask, store) {
  if (!name || name === OWN_IKK || String(set.lok ?? '').trim()) return false;
  if (!(await ask(`“Lokasi” proyek masih kosong. Isi dengan “${name}”?`, 'Isi Lokasi'))) return false;
  store(name);
  return true;
}
