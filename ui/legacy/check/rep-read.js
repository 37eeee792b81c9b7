// The report read back for the validation: the recapitulation, the RAB and the S-curve drawn off
// screen exactly as they print, and the text of every marked cell.

import { reportCtx } from '../report/body.js';
import { secBody, hasBody } from '../report/registry.js';

const READ = ['rekap', 'rab', 'kurva'];

/** Mark → text of the marked cells in the printed sections of `ctx` with the schedule `plan`. */
export function reportMarks(ctx, plan) {
  const rc = reportCtx(ctx, plan);
  const html = READ.filter(hasBody).map((id) => secBody(id)(rc)).join('');
  const doc = new DOMParser().parseFromString(`<!doctype html><body>${html}</body>`, 'text/html');
  const out = {};
  for (const el of doc.querySelectorAll('[data-ck]')) out[el.dataset.ck] = el.textContent;
  return out;
}
