// The gate that printing and every export pass first, and the draft state it leaves behind.
//
// The automatic validation is not in the program yet: until it is, the gate lets everything go
// on as final and nothing is a draft. The validation rules plug in here, behind these three
// functions; callers already act on their answers.

const state = null;

/**
 * Asks before `action` ("mencetak", "mencetak laporan", "mengunduh laporan", "ekspor Excel", …).
 * Resolves to "ok" (go on as final), "draft" (go on, marked as draft) or undefined (cancel).
 */
export async function gate(action) {
  void action;
  return 'ok';
}

/** The result of the latest validation, or null while none has run. */
export const valState = () => state;

/** Whether the estimate counts as a draft (the latest validation found critical faults). */
export const isDraft = () => !!(state && state.k > 0);
