// Input and reference rules of the validation: settings, RAB rows with their volume details,
// the analyses in use with their components, and the basic prices the RAB needs.
import { num, numID, fq } from '../estimate/num.js';
import { hsdOf, typ } from '../estimate/record.js';
import { bvLine } from '../volume/volume.js';
import { dbLabels } from '../refdata/labels.js';
import { finding, itemOf, refOf, finite } from './find.js';

const SET = 'Pengaturan';
const REF = 'Kode & referensi';
const VOL = 'Volume';
const UNIT = 'Satuan';
const COEF = 'Koefisien AHSP';
const HSD = 'Harga dasar';

function settings(set, out) {
  const oh = set?.oh;
  if (!(finite(oh) && num(oh) >= 0)) out.push(finding(1, 'k', SET, 'BU&K (biaya umum dan keuntungan) bernilai negatif atau tidak valid.', 'set'));
  else if (num(oh) > 15)
    out.push(finding(1, 'p', SET, `BU&K ${fq(num(oh))}% melebihi batas maksimal 15% dalam pedoman perkiraan biaya pekerjaan konstruksi Kementerian PU.`, 'set'));
  const ppn = set?.ppn;
  if (!(finite(ppn) && num(ppn) >= 0)) out.push(finding(1, 'k', SET, 'PPN bernilai negatif atau tidak valid.', 'set'));
  else if (![0, 11, 12].includes(num(ppn))) out.push(finding(1, 'p', SET, `PPN ${fq(num(ppn))}% tidak lazim (umumnya 11%).`, 'set'));
}

/** Number of measures an analysis unit implies (m3 → 3, m2 → 2, m/m'/m1 → 1), or 0. */
export function unitDim(unit) {
  const u = String(unit ?? '')
    .toLowerCase()
    .replace(/\s+/g, '')
    .replace(/³/g, '3')
    .replace(/²/g, '2')
    .replace(/[‘’′]/g, "'");
  return { m3: 3, m2: 2, "m'": 1, m: 1, m1: 1 }[u] || 0;
}

const filled = (s) => s != null && String(s).trim() !== '';
const RESULT = ['', "m'", 'm²', 'm³'];

function detailLines(o, out) {
  const lines = o.r.vm === 'r' && Array.isArray(o.r.bv) ? o.r.bv : [];
  const dim = unitDim(o.a.s);
  lines.forEach((ln, x) => {
    const label = `baris ${x + 1}${filled(ln.d) ? ` “${String(ln.d).trim()}”` : ''} rincian ${itemOf(o)}`;
    if (['n', 'p', 'l', 't', 'v'].some((f) => filled(ln[f])) && bvLine(ln) === 0)
      out.push(finding(1, 'p', VOL, `${label} bernilai 0.`, 'vol', { ri: o.i }));
    if (filled(ln.v) || !dim) return;
    const used = ['p', 'l', 't'].filter((f) => filled(ln[f]));
    if (used.length && used.length !== dim) {
      const letters = used.map((f) => f.toUpperCase()).join('×');
      out.push(finding(1, 'p', UNIT, `Satuan tidak sesuai: ${itemOf(o)} bersatuan ${o.a.s}, tetapi ${label} memakai ${used.length} ukuran (${letters}), hasilnya ${RESULT[used.length]}.`, 'vol', { ri: o.i }));
    }
  });
}

const normDesc = (s) => String(s ?? '').toLowerCase().replace(/[\s\-./]/g, '');

function rows(est, out) {
  const seen = new Map();
  for (const o of est.rows) {
    if (!o.a) {
      out.push(finding(2, 'k', REF, `Kode AHSP “${o.r.a ?? ''}” pada ${itemOf(o)} tidak ditemukan di database AHSP. Item ini terhitung Rp 0.`, 'rab', { ri: o.i }));
      continue;
    }
    const raw = o.r.v;
    const v = numID(raw);
    const unit = o.a.s;
    if (!finite(raw)) out.push(finding(1, 'k', VOL, `Volume ${itemOf(o)} tidak valid.`, 'vol', { ri: o.i }));
    else if (v < 0) out.push(finding(1, 'k', VOL, `Volume ${itemOf(o)} negatif (${fq(v)} ${unit}). Periksa baris pengurang di rincian.`, 'vol', { ri: o.i }));
    else if (v === 0) out.push(finding(1, 'k', VOL, `Volume ${itemOf(o)} belum dihitung (masih 0).`, 'vol', { ri: o.i }));
    detailLines(o, out);
    const key = `${o.bi}\u0000${o.r.a}\u0000${normDesc(o.r.u)}`;
    const first = seen.get(key);
    if (first)
      out.push(finding(2, 'p', REF, `Kode pekerjaan duplikat: ${itemOf(o)} sama dengan item ${first.no} (AHSP ${o.r.a} di bagian yang sama). Pastikan tidak terhitung dua kali.`, 'rab', { ri: o.i }));
    else seen.set(key, o);
  }
}

const compName = (ctx, c) => c.n || hsdOf(ctx, c.k)?.n || c.k;

/** How often each code occurs in a list of records with a code `k`. */
function codeCounts(list) {
  const n = new Map();
  for (const x of list || []) if (x) n.set(x.k, (n.get(x.k) || 0) + 1);
  return n;
}

function analyses(ctx, est, out) {
  const count = codeCounts(ctx.rec.ahsp);
  const doc = dbLabels(ctx.db?.src, ctx.db?.v).doc;
  for (const a of est.used) {
    const ref = refOf(a);
    const n = count.get(a.k) || 0;
    if (n > 1)
      out.push(finding(2, 'k', REF, `Kode AHSP duplikat: ${a.k} dipakai ${n} analisa berbeda, sehingga RAB bisa mengambil analisa yang salah. Ubah kode AHSP manual.`, 'ahsp'));
    const cs = a.c || [];
    if (!cs.length) out.push(finding(1, 'k', COEF, `${ref} tidak punya komponen.`, 'ahsp'));
    if (!String(a.s ?? '').trim()) out.push(finding(1, 'p', UNIT, `${ref} belum punya satuan.`, 'ahsp'));
    if (a.r)
      out.push(finding(2, 'p', 'Sumber data', `${ref} adalah analisa rekonstruksi: kode dan judulnya disusun ulang dari urutan penomoran dan komponennya karena tidak terbaca utuh dari PDF. Cocokkan dengan dokumen ${doc} bila dipakai untuk dokumen resmi.`, 'ahsp'));
    const twice = new Set();
    const pairs = new Set();
    for (const c of cs) {
      const nm = `${compName(ctx, c)} (${c.k}) di ${ref}`;
      if (!finite(c.q)) out.push(finding(1, 'k', COEF, `Koefisien ${nm} kosong atau tidak valid.`, 'ahsp'));
      else if (num(c.q) < 0) out.push(finding(1, 'k', COEF, `Koefisien ${nm} negatif (${fq(num(c.q))}).`, 'ahsp'));
      else if (num(c.q) === 0) out.push(finding(1, 'p', COEF, `Koefisien ${nm} masih 0, komponen ini tidak ikut terhitung.`, 'ahsp'));
      if (!hsdOf(ctx, c.k))
        out.push(finding(2, 'k', REF, `Kode HSD ${c.k} (${compName(ctx, c)}) yang dipakai ${ref} tidak ditemukan di Harga dasar.`, 'hsd'));
      const pair = `${c.k}\u0000${c.n ?? ''}`;
      if (a.u && pairs.has(pair) && !twice.has(pair)) {
        twice.add(pair);
        out.push(finding(1, 'p', COEF, `Komponen ${c.k} tercantum dua kali di ${ref}.`, 'ahsp'));
      }
      pairs.add(pair);
    }
  }
}

const KIND = { A: 'upah', B: 'bahan', C: 'alat' };

function prices(ctx, est, out) {
  const codes = new Set();
  for (const a of est.used) for (const c of a.c || []) codes.add(c.k);
  const count = codeCounts(ctx.rec.hsd);
  for (const code of codes) {
    const e = hsdOf(ctx, code);
    if (!e) continue;
    const lbl = `${KIND[typ(ctx, code)]} ${e.n} (${code})`;
    const at = { hk: code };
    if (!(finite(e.h) && num(e.h) >= 0)) out.push(finding(1, 'k', HSD, `Harga ${lbl} negatif atau tidak valid.`, 'hsd', at));
    else if (num(e.h) === 0) out.push(finding(1, 'k', HSD, `Harga ${lbl} belum diisi.`, 'hsd', at));
    if (!String(e.s ?? '').trim()) out.push(finding(1, 'p', UNIT, `Satuan ${lbl} belum diisi.`, 'hsd', at));
    const n = count.get(code) || 0;
    if (n > 1) out.push(finding(2, 'k', REF, `Kode HSD duplikat: ${code} tercantum ${n} kali di Harga dasar.`, 'hsd', at));
  }
}

/** The findings on settings, rows, analyses in use and needed basic prices, in that order. */
export function inputRules(ctx, est) {
  const out = [];
  settings(ctx.rec.set, out);
  rows(est, out);
  analyses(ctx, est, out);
  prices(ctx, est, out);
  return out;
}
