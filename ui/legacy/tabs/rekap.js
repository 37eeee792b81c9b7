// The tab "Rekap": key figures, the signature data and notes of the recapitulation, the
// recapitulation itself, the cross-checks and the cost composition.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { dateBox, dateOf } from '../view/date-box.js';
import { rp, num } from '../core/estimate/num.js';
import { bulat } from '../core/estimate/calc.js';
import { composition, share } from '../core/report/recap.js';
import { missingPrices } from '../view/hero.js';
import { goTab } from '../view/page.js';
import { reportCtx, docOpen } from '../report/body.js';
import { sec } from '../report/frame.js';
import { rekapBody } from '../report/sec-rab.js';
import { linkCheck } from '../report/link-check.js';
import { printSec, planOf } from '../report/printing.js';
import '../report/style.js';

const card = (label, value, sub) => `<div class="rk-card"><span class="s">${esc(label)}</span><span class="v">${esc(value)}</span><span class="s">${sub}</span></div>`;

function cards(rc, plan) {
  const { est, set } = rc;
  const missing = missingPrices(rc.ctx, est);
  const out = [
    card(`Total RAB (termasuk PPN ${String(num(set.ppn)).replace('.', ',')}%)`, rp(est.total), esc(`Dibulatkan ${rp(bulat(est.total))}`)),
    card('Jumlah pekerjaan', `${est.rows.length} item`, esc(`${est.gs.length} bagian`)),
  ];
  if (plan && Number.isFinite(plan.T)) {
    const contract = plan.Tk ? (plan.T <= plan.Tk ? ' · sesuai kontrak' : ' · melebihi kontrak') : '';
    out.push(card('Durasi pelaksanaan', `${plan.T} hari kerja`, esc(`± ${plan.kal} hari kalender${contract}`)));
    out.push(card('Tenaga kerja puncak', `${plan.peak ?? 0} orang/hari`, ''));
  }
  out.push(missing
    ? card('Komponen belum berharga', `${missing} item`, '<button type="button" data-act="rk-go" data-go="hsd">Isi di Harga dasar</button>')
    : card('Komponen belum berharga', 'Lengkap', 'Semua komponen terpakai sudah berharga'));
  return `<div class="rk-cards">${out.join('')}</div>${missing ? `<p class="warn">${missing} komponen terpakai belum berharga, jadi total RAB belum lengkap.</p>` : ''}`;
}

function signForm(set) {
  const input = (label, k, type = 'text', hint = '') => `<label for="rk-${k}">${esc(label)}</label><input id="rk-${k}" type="${type}" data-act="rk-set" data-k="${k}" value="${esc(set[k] ?? '')}"${hint ? ` placeholder="${esc(hint)}"` : ''}>`;
  const rcm = set.rcm === 'tidak' ? 'tidak' : 'ya';
  return `<section class="card"><h2>Keterangan tanda tangan penyusun</h2><div class="form">
${input('Tempat', 'ttdK', 'text', 'mis. Merauke')}<label for="rk-ttdT">Tanggal</label>${dateBox('id="rk-ttdT" data-act="rk-set" data-k="ttdT"', set.ttdT)}${input('Nama penyusun', 'pj')}${input('Jabatan', 'jab', 'text', 'mis. Estimator')}
<label for="rk-rcat">Catatan rekapitulasi (satu catatan per baris)</label><textarea id="rk-rcat" rows="3" data-act="rk-set" data-k="rcat" placeholder="${esc('Harga sudah termasuk PPN 11%\nVolume dihitung dari gambar kerja\nHarga dasar mengikuti harga pasar setempat')}">${esc(set.rcat ?? '')}</textarea>
<label for="rk-rcm">Kolom catatan di laporan</label><select id="rk-rcm" data-act="rk-set" data-k="rcm"><option value="ya"${rcm === 'ya' ? ' selected' : ''}>Tampilkan (kosong = garis isian)</option><option value="tidak"${rcm === 'tidak' ? ' selected' : ''}>Jangan tampilkan</option></select>
</div></section>`;
}

function compositionTable(rc) {
  const lines = composition(rc.ctx, rc.est);
  const sub = rc.est.sub;
  const rows = lines.map(([t, v], i) => `<tr${i === lines.length - 1 ? ' class="tot"' : ''}><td>${esc(t)}</td><td class="n">${esc(rp(v))}</td><td class="n">${i === lines.length - 1 ? (sub ? '100%' : '-') : esc(share(v, sub))}</td></tr>`).join('');
  return `<section class="card"><h2>Komposisi biaya</h2><table class="rt"><thead><tr><th>Komponen</th><th>Jumlah</th><th>Porsi dari jumlah RAB</th></tr></thead><tbody>${rows}</tbody></table>
<p class="mut sm">Komposisi dihitung dari kebutuhan upah, bahan, dan alat seluruh pekerjaan. Jumlahnya sama dengan jumlah RAB sebelum PPN.</p></section>`;
}

/** The tab's content. */
export function viewRekap() {
  const plan = planOf(S.ctx);
  const rc = reportCtx(S.ctx, plan);
  if (!rc.est.rows.length) return '<section class="card"><p>Belum ada pekerjaan. Mulai dari tab RAB.</p></section>';
  return `${cards(rc, plan)}${signForm(rc.set)}
${docOpen(rc)}${sec('rekap', rekapBody(rc), 0, rc)}</div>
${linkCheck(rc.ctx, rc.est, plan)}
${compositionTable(rc)}
<div class="tbar"><button type="button" class="pri" data-act="rk-print">Cetak rekapitulasi</button><button type="button" data-act="rk-go" data-go="lap">Buka Laporan</button></div>`;
}

const KEYS = new Set(['ttdK', 'ttdT', 'pj', 'jab', 'rcat', 'rcm']);

registerTab({
  id: 'rek',
  view: viewRekap,
  on: {
    click: {
      'rk-go': (el) => goTab(el.dataset.go),
      'rk-print': () => printSec('rekap'),
    },
    change: {
      'rk-set': (el) => {
        if (!KEYS.has(el.dataset.k)) return;
        if (!S.rec.set) S.rec.set = {};
        const date = el.dataset.date ? dateOf(el) : '';
        if (date === null) {
          render();
          return;
        }
        S.rec.set[el.dataset.k] = el.dataset.date ? date : el.dataset.k === 'rcat' ? el.value : el.value.trim();
        commit();
        render();
      },
    },
  },
});
