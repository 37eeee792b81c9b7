// The validation's marks outside its own tab: the line "Validasi otomatis" of the project summary
// and the banner of the tabs whose figures depend on sound input.

import { esc } from '../view/esc.js';
import { valState } from '../core/report/gate.js';

/** The summary's line, or "" before any validation. */
export function valLine() {
  const v = valState();
  if (!v) return '';
  const parts = [v.k ? (v.failed ? '⛔ pemeriksaan gagal dijalankan' : `⛔ ${v.k} kesalahan kritis`) : '✓ tidak ada kesalahan kritis'];
  if (v.p) parts.push(`⚠ ${v.p} peringatan`);
  parts.push(v.k ? 'dokumen final dikunci, hanya draf' : 'siap diterbitkan');
  return `<div class="vsum ${v.k ? 'bad' : 'good'}"><span>Validasi otomatis:</span> ${parts.map((p) => `<span>${esc(p)}</span>`).join(' · ')}
<button type="button" data-go="val">Lihat detail</button></div>`;
}

/** The banner of tab `tab` while the estimate is a draft, or "". */
export function vBanner(tab) {
  const v = valState();
  if (!v || !(v.k > 0)) return '';
  const here = v.I.filter((f) => f.sv === 'k' && f.go === tab).length;
  const where = here ? ` (${here} di tab ini)` : ' di data sebelumnya';
  return `<div class="vban" role="alert"><b>⛔ Hasil di tab ini belum valid.</b> Ada ${v.k} kesalahan kritis${esc(where)}, sehingga angka di sini bisa salah dan dokumen final dikunci.
<button type="button" data-vgo="val">Lihat dan perbaiki</button></div>`;
}
