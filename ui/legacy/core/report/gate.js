// The gate that printing and every export pass first, and the validation state it leaves behind.
//
// The page installs its services with `gateSvc`: `validate(full)` (the automatic validation of the
// open project with its plan and, on the full level, the report read-back), `record()` (the audit
// trail's recording), `ask(model)` (the gate dialog, resolving to "fix", "go" or nothing) and
// `tell(text)` (a notice). The gate fails closed: a validation that cannot run, or is missing,
// leaves the state as a draft with one critical finding that says so, and the output goes on only
// as a draft.

import { finding } from '../check/find.js';

let state = null;
const svc = { validate: null, record: null, ask: null, tell: null, open: null };

/** Installs the page's services (see above); missing ones keep their previous value. */
export function gateSvc(s) {
  for (const [k, v] of Object.entries(s)) if (v !== undefined) svc[k] = v;
}

export const VAL_FAILED = 'Pemeriksaan otomatis gagal dijalankan';

/** The state left by a validation that threw: one critical finding, so the estimate counts as a draft. */
export function failedState(e, full = true, now = Date.now()) {
  const why = e && e.message ? String(e.message) : String(e ?? '');
  const m = `${VAL_FAILED}${why ? ` (${why})` : ''}. Hasil dianggap draf sampai pemeriksaan bisa dijalankan lagi.`;
  return { I: [finding(full ? 3 : 2, 'k', 'Validasi', m, 'val')], k: 1, p: 0, full, t: now, failed: why || '?', code: '', c: null, P: null, D: null, ig: [] };
}

/**
 * Validates (levels 1–2, or all three with `full`) and makes the result the current state. Never
 * throws: a failure becomes the failed state.
 */
export function revalidate(full = true) {
  try {
    if (!svc.validate) throw new Error('pemeriksaan belum tersedia');
    const v = svc.validate(full);
    if (!v || !Array.isArray(v.I) || typeof v.k !== 'number') throw new Error('hasil pemeriksaan tidak lengkap');
    state = v;
  } catch (e) {
    state = failedState(e, full);
  }
  return state;
}

/** Forgets the state (a project was replaced and is not validated yet). */
export function resetState() {
  state = null;
}

const LIST_MAX = 8;

function listOf(I) {
  return { items: I.slice(0, LIST_MAX).map((f) => ({ lv: f.lv, m: f.m })), more: Math.max(0, I.length - LIST_MAX) };
}

/**
 * What the gate dialog shows for the validation `v` before `action`: the title, the critical and
 * the warning lists (at most 8 each, with the count of the rest), whether the validation itself
 * failed, and the label of the button that goes on ("Lanjut sebagai DRAF" or "Lanjutkan").
 */
export function gateModel(v, action) {
  const crit = v.I.filter((f) => f.sv === 'k');
  const warn = v.I.filter((f) => f.sv !== 'k');
  return {
    title: `Pemeriksaan otomatis sebelum ${action}`,
    k: crit.length,
    p: warn.length,
    crit: listOf(crit),
    warn: listOf(warn),
    failed: !!v.failed,
    go: crit.length ? 'Lanjut sebagai DRAF' : 'Lanjutkan',
  };
}

/**
 * Asks before `action` ("mencetak", "mencetak laporan", "mengunduh laporan", "ekspor Excel", …):
 * records the audit trail, validates all three levels, and without findings goes on as final at
 * once; otherwise the dialog decides. Resolves to "ok" (go on as final), "draft" (go on, marked
 * as draft) or undefined (cancel). `ask` replaces the page's dialog for a caller that shows the
 * question on a page of its own (a module of the shell).
 */
export async function gate(action, ask = null) {
  try {
    if (svc.record) svc.record();
  } catch {
    /* the audit trail never stops an output */
  }
  const v = revalidate(true);
  if (!v.I.length) return 'ok';
  const model = gateModel(v, action);
  if (v.failed && svc.tell) svc.tell(`${VAL_FAILED}; hasil hanya bisa dibuat sebagai DRAF.`);
  let answer;
  try {
    const dialog = ask || svc.ask;
    if (!dialog) throw new Error('dialog tidak tersedia');
    answer = await dialog(model);
  } catch {
    // Without the dialog nothing leaves as final: a draft goes on marked, the rest as usual.
    answer = 'go';
  }
  if (answer === 'fix') {
    if (svc.open) svc.open();
    return undefined;
  }
  if (answer !== 'go') return undefined;
  return v.k > 0 ? 'draft' : 'ok';
}

/** The result of the latest validation, or null while none has run. */
export const valState = () => state;

/** Whether the estimate counts as a draft (the latest validation found critical faults or failed). */
export const isDraft = () => !!(state && state.k > 0);
