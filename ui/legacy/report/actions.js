// Further buttons of the report tab, added by other parts of the program (the downloadable
// report, the workbook export): { id, label, run, el (optional element id, for the ribbon) }.
// Shown beside "Cetak / simpan PDF" in the order they were added.

const list = [];

/** Adds a button to the report tab. */
export function addLapAction(action) {
  if (!list.some((a) => a.id === action.id)) list.push(action);
}

/** The added buttons. */
export const lapActions = () => list;
