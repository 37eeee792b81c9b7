// The automatic validation of the estimate: input (level 1), integration (level 2) and the final
// project data (level 3), each finding critical ("k") or a warning ("p").
import { rp } from '../estimate/num.js';
import { calc } from '../estimate/calc.js';
import { indep, near } from './indep.js';
import { finding, itemOf } from './find.js';
import { inputRules } from './rules.js';
import { techRules } from './tech.js';
import { scheduleRules } from './schedule.js';
import { plan as planOf } from '../plan/plan.js';
import { linkData, KURVA_LINK } from '../report/recap.js';
import { vcode } from './vcode.js';
import { repFindings } from './repcheck.js';

const INTEG = 'Integritas';

/** The three comparisons of the estimate with its independent recomputation. */
export function integrity(c, D) {
  return [
    { t: 'Jumlah semua item (hitung ulang mandiri) = jumlah RAB', a: D.it, b: c.sub },
    { t: 'Jumlah per kelompok di Rekapitulasi = jumlah semua item', a: c.gs.reduce((s, g) => s + g.sum, 0), b: D.it },
    { t: 'Jumlah + PPN = total', a: c.sub + c.ppn, b: D.total },
  ].map((x) => ({ ...x, ok: near(x.a, x.b) }));
}

function integrityRules(c, D, ig, out) {
  for (const x of ig) if (!x.ok) out.push(finding(2, 'k', INTEG, `Hitung ulang tidak cocok: ${x.t}. Selisih ${rp(x.a - x.b)}.`, 'val'));
  for (const g of c.gs) {
    const d = D.sec[g.id] || 0;
    if (!near(g.sum, d)) out.push(finding(2, 'k', INTEG, `Subjumlah ${g.n}: aplikasi ${rp(g.sum)}, hitung ulang ${rp(d)} (selisih ${rp(g.sum - d)}).`, 'rek'));
  }
  for (const o of c.rows) {
    const d = D.row[o.r.id] || 0;
    if (!near(o.j, d)) out.push(finding(2, 'k', INTEG, `Jumlah ${itemOf(o)}: aplikasi ${rp(o.j)}, hitung ulang ${rp(d)}.`, 'rab', { ri: o.i }));
  }
}

/** The cross-totals that disagree, each a critical finding (the S-curve line is left to the schedule rules). */
function linkRules(L, out) {
  for (const x of L) if (!x.ok && x.t !== KURVA_LINK) out.push(finding(2, 'k', 'Keterkaitan', `Tidak cocok: ${x.t}. Selisih ${rp(x.v - x.c)}.`, 'rek'));
}

const blank = (x) => !String(x ?? '').trim();

function projectRules(set, out) {
  const P = 'Data proyek';
  if (blank(set?.proyek)) out.push(finding(3, 'p', P, 'Nama proyek belum diisi.', 'set'));
  if (blank(set?.lok)) out.push(finding(3, 'p', P, 'Lokasi proyek belum diisi.', 'set'));
  if (blank(set?.pj)) out.push(finding(3, 'p', P, 'Nama penyusun untuk tanda tangan belum diisi (tab Rekap).', 'rek'));
}

/**
 * Validates the open project: {I findings in order, c calculation, P plan, D recomputation, L
 * cross-totals (`linkData`), ig integrity comparisons, rep report checks, k critical count, p
 * warning count, full, t time, code verification code ("" without rows)}. `full` false skips
 * level 3; the calculation and the plan are computed when not given. `rep(c, D)` reads the
 * printed report back (`repCheck` over the page's rendering); without it level 3 checks the
 * project data only. An estimate without rows gives one finding only.
 */
export function validate(ctx, { full = true, est, plan, rep, now = Date.now() } = {}) {
  const c = est || calc(ctx);
  const I = [];
  let D = null;
  let P = null;
  let L = [];
  let ig = [];
  let checks = [];
  if (!c.rows.length) {
    I.push(finding(1, 'k', 'Item pekerjaan', 'Belum ada item pekerjaan di RAB.', 'rab'));
  } else {
    I.push(...inputRules(ctx, c), ...techRules(c));
    P = plan || planOf(ctx, c);
    L = linkData(ctx, c, P);
    linkRules(L, I);
    I.push(...scheduleRules(c, P));
    D = indep(ctx.rec);
    ig = integrity(c, D);
    integrityRules(c, D, ig, I);
    if (full) {
      projectRules(ctx.rec.set, I);
      if (rep) {
        checks = repFindings(() => rep(c, D), I);
      }
    }
  }
  const k = I.filter((f) => f.sv === 'k').length;
  return { I, c, P, D, L, ig, rep: checks, k, p: I.length - k, full, t: now, code: c.rows.length ? vcode(c) : '' };
}
