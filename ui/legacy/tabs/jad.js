// The tab "Jadwal & Kurva S": the recommendation, the schedule settings, the calendar and
// contract lines, the method panel, the item table (a long table: only the rows on screen are
// drawn) with crews, durations and start modes, the S-curve and the bar schedule.

import { registerTab } from './registry.js';
import { S, commit, render } from '../state.js';
import { esc } from '../view/esc.js';
import { dateBox, dateOf } from '../view/date-box.js';
import { fq } from '../core/estimate/num.js';
import { jdSet, rowSet, lantaiN, capOf, siteCap } from '../core/plan/settings.js';
import { crewTxt } from '../core/plan/texts.js';
import { tgl } from '../core/plan/dates.js';
import { SCAN } from '../core/plan/calendar.js';
import { planNow } from '../view/plan-svc.js';
import { openAna } from '../view/forms/ana-dialog.js';
import { estimate } from '../view/page.js';
import { longTable } from '../view/long-table.js';
import { gantt, kurvaSvg } from '../report/plan-charts.js';
import { periodText } from '../report/sec-plan.js';
import { themeStyle } from '../report/frame.js';
import '../report/style.js';

function advice(plan) {
  const J = plan.J;
  const head = plan.ideal ? 'Saran aplikasi' : 'Jadwal menyesuaikan waktu kontrak';
  let p = `Proyek ini ${plan.ideal ? 'idealnya' : 'dijadwalkan'} selesai dalam <b>${plan.T} hari kerja</b> (± ${plan.kal} hari kalender, ± ${plan.W} minggu), dengan tenaga kerja paling banyak <b>${plan.peak} orang</b> per hari.`;
  if (!plan.ideal) {
    p += ' Jumlah tenaga setiap pekerjaan dihitung sesedikit mungkin agar seluruh pekerjaan muat dalam waktu kontrak.';
  } else {
    const why = J.mx > 0 ? ' (batas yang Anda isi)' : J.ls > 0 ? ` (luas area kerja ${esc(fq(J.ls))} m² ÷ ±10 m² per orang)` : ' (ukuran regu praktis)';
    p += ` Durasi setiap pekerjaan dihitung dari koefisien tenaga AHSP dengan maksimal ${plan.cap} tenaga kunci per pekerjaan${why}, lalu pekerjaan diurutkan menurut logika kerja di lapangan`;
    if (plan.cs > 0) p += `, dengan jumlah orang di lokasi paling banyak ± ${plan.cs} orang per hari`;
    p += '. Biaya upah tidak berubah, karena jumlah orang-hari tetap sama.';
    if (!(J.ls > 0)) p += ' Isi luas area kerja agar jumlah regu menyesuaikan ukuran bangunan.';
  }
  return `<section class="card jd-advice"><h2>${head}</h2><p>${p}</p></section>`;
}

function settings(plan) {
  const J = plan.J;
  const ctx = S.ctx;
  const field = (key, label, value, ph = '') => `<label for="jd-${key}">${esc(label)}</label><input id="jd-${key}" type="text" inputmode="numeric" data-act="jd-set" data-k="${key}" value="${esc(value)}"${ph ? ` placeholder="${esc(ph)}"` : ''}>`;
  const num0 = (v) => (v > 0 ? String(v) : '');
  const auto = { ...J, lt: 0, mx: 0, cs: 0 };
  const storeys = lantaiN(ctx, auto);
  const lt = lantaiN(ctx, J);
  const cs = siteCap({ ...J, cs: 0 }, lt);
  return `<section class="card"><h2>Pengaturan jadwal</h2><div class="form">
<label for="jd-mode">Cara menentukan durasi</label><select id="jd-mode" data-act="jd-set" data-k="mode"><option value="ideal"${plan.ideal ? ' selected' : ''}>Saran ideal dari aplikasi</option><option value="kontrak"${plan.ideal ? '' : ' selected'}>Menyesuaikan waktu kontrak</option></select>
${plan.ideal ? '' : field('kt', 'Waktu pelaksanaan kontrak (hari kalender)', num0(J.kt))}
<label for="jd-tm">Tanggal mulai pelaksanaan (SPMK)</label>${dateBox('id="jd-tm" data-act="jd-set" data-k="tm"', J.tm)}
<label for="jd-hk">Pola waktu kerja</label><select id="jd-hk" data-act="jd-set" data-k="hk"><option value="6"${J.hk === 6 ? ' selected' : ''}>6 hari × 7 jam per minggu</option><option value="5"${J.hk === 5 ? ' selected' : ''}>5 hari × 8 jam per minggu</option></select>
${field('ls', 'Luas area kerja / luas bangunan (m²)', num0(J.ls))}
${field('lt', 'Jumlah lantai', num0(J.lt), `otomatis ${storeys}`)}
${field('mx', 'Batas tenaga kunci per pekerjaan (opsional)', num0(J.mx), `otomatis ${capOf({ ...J, mx: 0 }, lt)}`)}
${field('cs', 'Kapasitas tenaga di lokasi per hari (opsional)', num0(J.cs), cs > 0 ? `otomatis ${cs} orang` : 'isi luas area kerja')}
<label for="jd-lb">Hari libur tambahan (opsional, format TTTT-BB-HH dipisah koma, mis. 2026-12-25, 2027-01-01)</label><input id="jd-lb" type="text" data-act="jd-set" data-k="lb" value="${esc(J.lb)}">
</div></section>`;
}

function calendarLine(plan) {
  const J = plan.J;
  if (!plan.cal) return '<p class="jd-cal">Isi tanggal mulai agar jadwal, kurva S, dan laporan memakai tanggal dan bulan.</p>';
  const off = `Hari Minggu${J.hk === 5 ? ' dan Sabtu' : ''}`;
  let s = `<p class="jd-cal"><b>Pelaksanaan ${esc(periodText(plan))}</b> (${plan.kal} hari kalender). ${off}${J.lb.trim() ? ' serta hari libur yang diisi' : ''} tidak dihitung sebagai hari kerja.`;
  if (plan.calCut) s += ` Hari libur hanya diperiksa sampai ${SCAN} hari kalender dari tanggal mulai (hari kerja ke-${plan.calCut}); sesudahnya hanya ${off.toLowerCase()} yang dilewati.`;
  return `${s}</p>`;
}

function contractLine(plan) {
  if (plan.ideal) return '';
  const J = plan.J;
  if (!(J.kt > 0)) return '<p class="jd-kt">Isi waktu kontrak untuk menghitung jumlah tenaga yang dibutuhkan.</p>';
  // A contract shorter than one work week has no work day at all: it never fits.
  return plan.ok && plan.T <= plan.Tk
    ? `<p class="jd-kt good">✓ Muat dalam waktu kontrak ${J.kt} hari kalender (${plan.Tk} hari kerja).</p>`
    : `<p class="jd-kt bad">✗ Tidak muat dalam ${J.kt} hari kalender walaupun tenaga ditambah. Periksa durasi manual, batas tenaga, atau atur pekerjaan berjalan bersamaan.</p>`;
}

const METHOD = [
  'Kebutuhan tenaga setiap pekerjaan = koefisien tenaga di AHSP (orang-hari per satuan) × volume pekerjaan.',
  'Produktivitas satu orang = 1 ÷ koefisien; misalnya koefisien 0,3 OH/m² berarti satu orang menyelesaikan ±3,33 m² per hari.',
  'Tenaga kunci adalah tenaga dengan koefisien terbesar di luar mandor dan kepala tukang; durasi = kebutuhan OH tenaga kunci ÷ jumlah tenaga kunci, dibulatkan ke atas. Tenaga lain mengikuti: kebutuhan OH-nya ÷ durasi.',
  'Jumlah tenaga kunci per pekerjaan dibatasi oleh perbandingan mandor di AHSP, oleh batas per pekerjaan (±10 m² area kerja per orang bila luas diisi, selain itu 10 orang), dan satu regu paling banyak memakai separuh kapasitas lokasi.',
  'Kelompok pekerjaan diurutkan menurut jenisnya: tanah mulai saat persiapan 50%, pondasi saat tanah 40%, struktur saat pondasi 60%, dinding saat struktur 35%, kusen saat dinding 40%, atap setelah struktur selesai + 7 hari, plafon setelah atap, lantai saat plafon 50% dan setelah dinding, sanitasi dan listrik saat dinding 50%, pengecatan setelah dinding dan saat plafon 50%, pekerjaan luar saat atap 50%.',
  'Di dalam satu kelompok pekerjaan berjalan berurutan; pekerjaan panjang yang berurutan saling tumpang mulai saat pekerjaan sebelumnya 50%, dan pekerjaan kecil (1 hari) dikerjakan bersamaan akhir pekerjaan sebelumnya.',
  'Untuk elemen beton urutannya pembesian, bekisting, lalu pengecoran (bekisting lebih dulu untuk balok dan plat); pengecoran menunggu pembesian dan bekisting elemen yang sama selesai.',
  'Perawatan beton 7 hari (SNI 2847:2019) sebelum struktur lantai berikutnya dan sebelum atap; kolom lantai atas dimulai 7 hari setelah cor plat di bawahnya.',
  'Ring balk setelah pasangan dinding ±70%; kolom dan balok praktis naik bersama dinding; acian 7 hari setelah plesteran dimulai; pengecatan tembok 14 hari setelah acian dimulai.',
  'Bila kapasitas lokasi diketahui, pekerjaan yang membuat jumlah orang melebihi kapasitas digeser ke hari berikutnya.',
  'Mode kontrak mencari jumlah tenaga paling sedikit yang membuat seluruh pekerjaan selesai dalam waktu kontrak.',
  'Hari dan jam kerja: 6 hari × 7 jam atau 5 hari × 8 jam per minggu (PP No. 35 Tahun 2021 Pasal 21).',
  'Besar regu, luas per orang, persentase mulai, serta waktu perawatan dan pengeringan adalah asumsi praktis di lapangan, bukan ketentuan peraturan.',
];

function method() {
  return `<details class="card jd-dasar"><summary>Dasar perhitungan</summary><ol>${METHOD.map((t) => `<li>${esc(t)}</li>`).join('')}</ol>
<p class="mut sm">Lembur, cuaca, dan waktu tunggu material belum diperhitungkan.</p>
<p class="mut sm">Kolom tenaga kunci dan durasi manual selalu dapat diisi sendiri.</p></details>`;
}

const MODES = [['a', 'Otomatis (logika kerja)'], ['u', 'Setelah sebelumnya'], ['b', 'Bersamaan dg sebelumnya'], ['m', 'Mulai hari ke- (manual)']];

function itemRow(plan, it) {
  const { o, A } = it;
  const r = o.r;
  const unit = o.a.s || '';
  const planned = it.s > 0;
  let ana = '-';
  if (A && A.key) ana = `${esc(A.key.n)}: ${esc(fq(A.oh))} OH<br><small>${esc(`${fq(A.prod)} ${unit}/orang/hari`)}</small>`;
  else if (A) ana = 'Tanpa koefisien tenaga (dari alat)';
  const sug = A ? (A.key ? `${it.sugN} org → ${it.sug} hari` : `${it.sug} hari`) : '-';
  const labour = !!(A && A.key);
  const n = r.n > 0 && !(r.d > 0) ? String(r.n) : '';
  const m = r.jm === 'u' || r.jm === 'b' || r.jm === 'm' ? r.jm : 'a';
  const date = (d) => (plan.cal && d > 0 ? `<br><small>${esc(tgl(plan.dt(d)))}</small>` : '');
  const start = m === 'm'
    ? `<input class="jd-num" type="text" inputmode="numeric" data-act="jd-s" data-col="s" value="${esc(r.s > 0 ? String(r.s) : '')}" aria-label="Mulai hari ke-">${date(it.s)}`
    : `${planned ? it.s : '-'}${date(it.s)}`;
  return `<tr data-i="${o.i}">
<td class="num">${esc(o.no)}</td><td>${esc(o.u)}</td><td class="num">${esc(`${fq(r.v)} ${unit}`)}</td><td>${ana}</td><td>${esc(sug)}</td>
<td><input class="jd-num" type="text" inputmode="numeric" data-act="jd-n" data-col="n" value="${n}" placeholder="${labour ? it.sugN : ''}" aria-label="Tenaga kunci dipakai (orang)"${labour ? '' : ' disabled'}></td>
<td><input class="jd-num" type="text" inputmode="numeric" data-act="jd-d" data-col="d" value="${r.d > 0 ? r.d : ''}" placeholder="${it.D || ''}" aria-label="Durasi manual (hari)"></td>
<td><select data-act="jd-jm" aria-label="Pelaksanaan">${MODES.map(([k, l]) => `<option value="${k}"${k === m ? ' selected' : ''}>${l}</option>`).join('')}</select>${it.why ? `<br><small class="mut">${esc(it.why)}</small>` : ''}</td>
<td class="num">${start}</td><td class="num">${planned ? it.e : '-'}${date(it.e)}</td>
<td>${esc(crewTxt(it.crew, plan) || '-')}</td>
<td>${labour ? '<button type="button" class="sm" data-act="jd-ana">Analisa</button>' : ''}</td></tr>`;
}

const HEAD = '<thead><tr><th>No</th><th>Uraian pekerjaan</th><th>Volume</th><th>Analisa tenaga kunci</th><th>Saran</th><th>Tenaga kunci dipakai (orang)</th><th>Durasi manual (hari)</th><th>Pelaksanaan</th><th>Mulai hari ke-</th><th>Selesai hari ke-</th><th>Tenaga kerja per hari</th><th><span class="sr">Analisa</span></th></tr></thead>';

function table(plan) {
  const rows = plan.it.filter((it) => it.o.a).map((it) => ({
    key: it.o.r.id ?? `i${it.o.i}`,
    html: () => itemRow(plan, it),
    text: `${it.o.no} ${it.o.u} ${it.o.a.k}`,
    kind: 'it',
  }));
  return `<section class="card"><h2>Durasi dan urutan pekerjaan</h2>${longTable({
    id: 'jad',
    cols: 12,
    cls: 'rt jd-tbl',
    wrap: 'xsw',
    head: HEAD,
    rows,
    filter: { label: 'Saring pekerjaan', placeholder: 'Saring pekerjaan: uraian, kode, atau nomor' },
    count: (n, all) => `${n} dari ${all} pekerjaan`,
    empty: '<tr class="empty"><td colspan="12">Tidak ada pekerjaan yang cocok dengan saringan.</td></tr>',
  })}
<p class="mut sm">Urutan prioritas: durasi manual → jumlah tenaga kunci yang diisi → saran sistem. Kosongkan kolom untuk kembali ke saran.</p></section>`;
}

/** The tab's content (`viewJad`). */
export function viewJad() {
  const est = estimate();
  const plan = planNow();
  if (!plan) return '<section class="card"><p>Belum ada pekerjaan di RAB.</p></section>';
  const items = plan.it.filter((it) => it.o.a);
  return `${advice(plan)}${settings(plan)}${calendarLine(plan)}${contractLine(plan)}${method()}${table(plan)}
<div class="jd-charts" style="${themeStyle(S.rec.set || {})}">
<section class="card jd-kurva"><h2>Kurva S</h2><figure class="pchart">${kurvaSvg(est, plan).svg}</figure></section>
<section class="card jd-gantt"><h2>Diagram batang jadwal</h2><figure class="pchart">${gantt(plan, items)}</figure></section></div>`;
}

const rowOf = (el) => S.rec.rab[Number(el.closest('tr[data-i]')?.dataset.i)];

function setRow(el, key) {
  const r = rowOf(el);
  if (!r) return;
  const i = Number(el.closest('tr[data-i]').dataset.i);
  rowSet(r, key, el.value, planNow()?.it[i]?.s || 1);
  commit();
  render();
}

registerTab({
  id: 'jad',
  view: viewJad,
  on: {
    click: {
      'jd-ana': (el) => openAna(Number(el.closest('tr[data-i]').dataset.i)),
    },
    change: {
      'jd-set': (el) => {
        const value = el.dataset.date ? dateOf(el) : el.value;
        if (value === null) {
          render();
          return;
        }
        jdSet(S.ctx, el.dataset.k, value);
        commit();
        render();
      },
      'jd-n': (el) => setRow(el, 'n'),
      'jd-d': (el) => setRow(el, 'd'),
      'jd-jm': (el) => setRow(el, 'jm'),
      'jd-s': (el) => setRow(el, 's'),
    },
  },
});
