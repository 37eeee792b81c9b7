// Date boxes: dates are shown and typed day first ("17/08/2026" or "17 Agustus 2026") whatever the
// computer's language, where the browser's own date input would follow the system's order.

import { esc } from './esc.js';
import { toast } from './toast.js';
import { dmy, readTgl, BAD_TGL } from '../core/plan/dates.js';

/** A date box showing `iso`; `attrs` are the other attributes (id, data-act, …) as markup. */
export function dateBox(attrs, iso) {
  return `<input type="text" ${attrs} value="${esc(dmy(iso))}" placeholder="dd/mm/yyyy" autocomplete="off" data-date="1">`;
}

/**
 * The date typed in a box as "YYYY-MM-DD" ("" when emptied), or null after telling the user it
 * could not be read.
 */
export function dateOf(el) {
  const iso = readTgl(el.value);
  if (iso === null) toast(BAD_TGL);
  return iso;
}
