// Rules between the RAB and its schedule: rows left out of the plan, the S-curve weights and the
// contract time (level 2).
import { fq, fxd } from '../estimate/num.js';
import { finding, itemOf } from './find.js';

const CAT = 'Jadwal & Kurva S';

/** Findings of the plan `P` (result of `plan`) for the estimate `est`. */
export function scheduleRules(est, P) {
  const out = [];
  est.rows.forEach((o, i) => {
    const it = P.it?.[i];
    if (o.a && (Number(o.r.v) || 0) > 0 && !(it?.D > 0 && it?.s > 0))
      out.push(finding(2, 'k', CAT, `${itemOf(o)} belum masuk jadwal (durasi kosong), bobotnya tidak ikut di Kurva S.`, 'jad', { ri: o.i }));
  });
  if (est.sub > 0) {
    const pct = ((P.wk || []).reduce((s, x) => s + x, 0) / est.sub) * 100;
    if (Math.abs(pct - 100) > 0.005) out.push(finding(2, 'k', CAT, `Total bobot Kurva S ${fxd(pct, 2)}%, belum 100%.`, 'jad'));
  }
  const kt = Number(P.J?.kt) || 0;
  if (P.ok === false)
    out.push(finding(2, 'p', CAT, `Pekerjaan tidak muat dalam waktu kontrak ${fq(kt)} hari kalender walau tenaga kerja sudah dimaksimalkan.`, 'jad'));
  else if (kt > 0 && P.kal > kt) out.push(finding(2, 'p', CAT, `Jadwal ${fq(P.kal)} hari kalender melebihi waktu kontrak ${fq(kt)} hari.`, 'jad'));
  return out;
}
