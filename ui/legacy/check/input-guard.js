// The input guard (`NEGF`) of the number fields that feed the calculation: the volume-detail
// fields, the row volume in the details editor and on the RAB sheet, the basic price and the
// coefficients of the analysis editor. A typed minus sign is removed at once; a committed text
// without a digit is stopped before any other handler sees it and the previous value comes back.
// `flagIn` outlines the field in red, puts the message in its tooltip and shows it as a notice.

import { toast } from '../view/toast.js';
import { withoutMinus, notNumber, notNumberMsg, NEG, NEG_VOL } from '../core/check/guard.js';

const VOLF = 'input.bvn[data-act="bv"]';
export const NEGF = [VOLF, 'input[data-act="vd"]', '.vol[data-act="v"]', 'input[data-act="hh"]', '.mdl input[data-q]', '.mdl input[name="nq"]'].join(', ');

const FLAG_MS = 3500;
const before = new WeakMap();

const guarded = (el) => !!(el && el.matches && el.matches(NEGF));
const textOf = (el) => (el.isContentEditable ? el.textContent : el.value);

/** Outlines `el` in red with `msg` as its tooltip and notice; the outline goes after 3.5 s. */
export function flagIn(el, msg) {
  el.classList.add('vhl');
  el.title = msg;
  toast(msg);
  clearTimeout(el._flag);
  el._flag = setTimeout(() => el.classList.remove('vhl'), FLAG_MS);
}

function onInput(e) {
  const el = e.target;
  if (!guarded(el)) return;
  // A text without digits does not reach the fields that calculate as they are typed into; its
  // commit is refused below.
  if (!el.isContentEditable && notNumber(el.value)) {
    e.stopImmediatePropagation();
    return;
  }
  const t = withoutMinus(textOf(el));
  if (t === null) return;
  if (el.isContentEditable) {
    el.textContent = t;
    const r = document.createRange();
    r.selectNodeContents(el);
    r.collapse(false);
    const s = window.getSelection();
    s.removeAllRanges();
    s.addRange(r);
  } else {
    const at = Math.max(0, (el.selectionStart ?? t.length) - 1);
    el.value = t;
    el.setSelectionRange?.(at, at);
  }
  flagIn(el, el.matches(VOLF) ? NEG_VOL : NEG);
}

function onCommit(e) {
  const el = e.target;
  if (!guarded(el) || el.isContentEditable) return;
  if (!notNumber(el.value)) return;
  e.stopImmediatePropagation();
  const msg = notNumberMsg(el.value);
  el.value = before.has(el) ? before.get(el) : '';
  flagIn(el, msg);
}

if (typeof document !== 'undefined') {
  document.addEventListener('focusin', (e) => {
    if (guarded(e.target)) before.set(e.target, textOf(e.target));
  }, true);
  document.addEventListener('input', onInput, true);
  document.addEventListener('change', onCommit, true);
}
