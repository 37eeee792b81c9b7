// The cross-check panel "Pemeriksaan keterkaitan data", shown in the recap and the validation tab.

import { esc } from '../view/esc.js';
import { rp } from '../core/estimate/num.js';
import { linkData } from '../core/report/recap.js';
import { G } from '../core/glossary.js';

/** The collapsible panel of the cross-checks of the estimate `est` and schedule `plan`. */
export function linkCheck(ctx, est, plan) {
  const checks = linkData(ctx, est, plan);
  const ok = checks.every((c) => c.ok);
  const rows = checks.map((c) => `<tr><td>${esc(c.t)}</td><td class="n">${esc(rp(c.v))}</td><td class="n">${esc(rp(c.c))}</td><td class="c ${c.ok ? 'ok' : 'bad'}">${c.ok ? '✓' : '✗'}</td></tr>`).join('');
  return `<details class="card lk"><summary>Pemeriksaan keterkaitan data <span class="${ok ? 'ok' : 'bad'}">${ok ? '✓ semua cocok' : '✗ ada yang tidak cocok'}</span></summary>
<p><b>Catatan:</b></p><ol class="sm">
<li>Semua kebutuhan upah, bahan, dan alat berasal dari koefisien AHSP × volume pekerjaan.</li>
<li>Harga satuan pekerjaan = jumlah koefisien × harga dasar, ditambah ${esc(G.bukFull)}.</li>
<li>Jadwal dan Kurva S membagi nilai yang sama ke minggu-minggu pelaksanaan.</li></ol>
<table class="rt"><thead><tr><th>Pemeriksaan</th><th>Nilai</th><th>Pembanding</th><th></th></tr></thead><tbody>${rows}</tbody></table></details>`;
}
