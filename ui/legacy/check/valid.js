// The automatic validation in the page: every redraw validates (levels 1–2 for the summary; all
// three on the report and validation tabs, as the gate does), the summary line, the banners of the
// tabs that depend on sound input, and the gate's services (audit recording, the dialog).

import { S, svc, onCommit } from '../state.js';
import { buildHM } from '../core/estimate/record.js';
import { validate } from '../core/check/validate.js';
import { repCheck } from '../core/check/repcheck.js';
import { gateSvc, revalidate, valState } from '../core/report/gate.js';
import { onEstimate, afterRender, goTab, estimate } from '../view/page.js';
import { BANNER_TABS } from '../tabs/registry.js';
import { toast } from '../view/toast.js';
import { audRec } from './audit-svc.js';
import './input-guard.js';
import { askGate } from './gate-dialog.js';
import { reportMarks } from './rep-read.js';
import { vBanner } from './val-line.js';

/** Tabs drawn with the full validation (the report read-back included). */
const FULL_TABS = new Set(['lap', 'val']);

/** Validates the open project (`full`: with level 3 and the report read-back). */
export function validateOpen(full) {
  const ctx = S.ctx;
  if (!ctx) throw new Error('belum ada proyek');
  buildHM(ctx);
  const est = estimate();
  const plan = svc.plan ? svc.plan(ctx) : undefined;
  const rep = (c, D) => repCheck(c, D, reportMarks(ctx, plan || null));
  return validate(ctx, { full, est, plan: plan || undefined, rep: full ? rep : undefined });
}

gateSvc({
  validate: validateOpen,
  record: audRec,
  ask: askGate,
  tell: toast,
  open: () => goTab('val'),
});

// A redraw without a change since the last validation keeps its result (a full one serves the
// summary too); every commit, another record and "Periksa ulang" validate again.
let gen = 0;
let last = null;
onCommit(() => {
  gen += 1;
});

/** Makes the next redraw validate again. */
export function recheck() {
  gen += 1;
}

onEstimate(() => {
  if (!S.ctx) return;
  const full = FULL_TABS.has(S.tab);
  const v = valState();
  if (last && last.gen === gen && last.rec === S.rec && last.v === v && (v.full || !full)) return;
  last = { gen, rec: S.rec, v: revalidate(full) };
});

afterRender((view) => {
  if (!BANNER_TABS.has(S.tab)) return;
  const html = vBanner(S.tab);
  if (!html) return;
  view.insertAdjacentHTML('afterbegin', html);
  view.querySelector('[data-vgo]').addEventListener('click', () => goTab('val'));
});
