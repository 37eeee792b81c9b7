// The automatic check before every print and export, answered as a user does: the dialog
// "Pemeriksaan otomatis sebelum …" lists the findings; "Lanjutkan" goes on as final, "Lanjut
// sebagai DRAF" (while critical faults exist) goes on with the draft marks.
import { expect } from './fixtures.js';

/**
 * Answers the gate before `action` in `where` (a page or a frame); `draft` when faults remain;
 * `role` "dialog" for the question a module of the shell asks on its own page.
 */
export async function passGate(where, action, { draft = false, role = 'alertdialog' } = {}) {
  const dlg = where.getByRole(role, { name: `Pemeriksaan otomatis sebelum ${action}` });
  await expect(dlg).toBeVisible({ timeout: 30_000 });
  await dlg.getByRole('button', { name: draft ? 'Lanjut sebagai DRAF' : 'Lanjutkan', exact: true }).click();
  await expect(dlg).toBeHidden();
}
