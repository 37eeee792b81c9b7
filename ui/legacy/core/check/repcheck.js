// The report read-back: the numbers written in the marked cells of the printed recapitulation,
// RAB and S-curve, compared with the independent recomputation (level 3).
import { rp, fq } from '../estimate/num.js';
import { finding } from './find.js';

/**
 * A number as printed: everything but digits, ".", "," and "-" dropped; "…,dd" or "d.dd" (one or
 * two decimals after a point) is a decimal number, anything else rupiah with "." between
 * thousands. Null when no digit is left.
 */
export function readBack(text) {
  const s = String(text ?? '').replace(/[^\d.,-]/g, '');
  if (!/\d/.test(s)) return null;
  const neg = s.startsWith('-') ? -1 : 1;
  const t = s.replace(/-/g, '');
  if (/,\d+$/.test(t)) return neg * Number(t.replace(/\./g, '').replace(',', '.'));
  if (/^\d+\.\d{1,2}$/.test(t)) return neg * Number(t);
  return neg * Number(t.replace(/[.,]/g, ''));
}

const passes = (x, v) => x != null && Number.isFinite(x) && Math.abs(x - Math.round(v)) <= 1;

/**
 * The report checks of the estimate `c` against the recomputation `D`, from `marks` (mark → the
 * cell's text): per check {t label, x value read (null when the mark is missing), v expected, ok,
 * go tab, n plain number, bad [names] for grouped checks}.
 */
export function repCheck(c, D, marks) {
  const read = (m) => (Object.prototype.hasOwnProperty.call(marks, m) ? readBack(marks[m]) : null);
  const out = [];
  const grouped = (t, go, list) => {
    const bad = list.filter(([m, v]) => !passes(read(m), v)).map(([, , name]) => name);
    out.push({ t: `${t} (${list.length})`, x: null, v: null, ok: !bad.length, go, bad });
  };
  const single = (t, m, v, go) => {
    const x = read(m);
    out.push({ t, x, v, ok: passes(x, v), go });
  };
  const secs = c.gs.map((g) => [g.id, D.sec[g.id] || 0, `${g.no} ${g.n}`]);
  grouped('Rekapitulasi – jumlah tiap kelompok', 'rek', secs.map(([id, v, n]) => ['g' + id, v, n]));
  grouped('RAB – subjumlah tiap kelompok', 'rab', secs.map(([id, v, n]) => ['s' + id, v, n]));
  single('Rekapitulasi – jumlah', 'sub', D.it, 'rek');
  single('Rekapitulasi – PPN', 'ppn', D.ppn, 'rek');
  single('Rekapitulasi – total', 'tot', D.total, 'rek');
  single('RAB – jumlah', 'rsub', D.it, 'rab');
  single('RAB – total', 'rtot', D.total, 'rab');
  grouped('RAB – jumlah harga tiap item', 'rab', c.rows.map((o) => ['j' + o.r.id, D.row[o.r.id] || 0, `${o.no} ${o.u}`]));
  if (Object.prototype.hasOwnProperty.call(marks, 'kc')) {
    const x = read('kc');
    out.push({ t: 'Kurva S – bobot kumulatif akhir (%)', x, v: 100, ok: x != null && Math.abs(x - 100) <= 0.01, go: 'jad', n: 1 });
  }
  return out;
}

/** The message of a failing report check. */
export function repMessage(x) {
  if (x.fail) return x.t;
  const head = 'Hasil laporan berbeda dengan perhitungan aplikasi: ';
  if (x.bad) return `${head}${x.t}, ${x.bad.length} tidak cocok (mis. ${x.bad[0]}).`;
  const show = (y) => (x.n ? fq(y) : rp(y));
  return `${head}${x.t} tertulis ${x.x == null ? '(tidak ada)' : show(x.x)}, seharusnya ${show(x.n ? x.v : Math.round(x.v))}.`;
}

/**
 * Runs the read-back `read()` (→ report checks) and adds a level 3 critical finding for each
 * failing check to `I`. A report that cannot be built stands in as one failing check. Returns
 * the checks.
 */
export function repFindings(read, I) {
  let checks;
  try {
    checks = read();
  } catch (e) {
    checks = [{ t: `Laporan gagal disusun: ${e && e.message ? e.message : e}`, ok: false, go: 'lap', fail: 1 }];
  }
  for (const x of checks) if (!x.ok) I.push(finding(3, 'k', 'Laporan', repMessage(x), x.go));
  return checks;
}
