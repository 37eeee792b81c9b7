// The report body: the cover and the numbered sections chosen for printing.

import { calc } from '../core/estimate/calc.js';
import { lapPlan, reportFacts, paperOf, hsOf } from '../core/report/report.js';
import { isDraft } from '../core/report/gate.js';
import { coverHTML } from './cover.js';
import { sec, themeStyle } from './frame.js';
import { secBody, hasBody } from './registry.js';
import './sec-rab.js';
import './sec-prices.js';
import './sec-needs.js';
import './sec-plan.js';
import './sec-smkk.js';
import './sec-kalk.js';

/** The report context of the open project: record settings, estimate, schedule and draft flag. */
export function reportCtx(ctx, plan = null) {
  return { ctx, est: calc(ctx), plan, set: ctx.rec.set || {}, draft: isDraft() };
}

/** The sections that will be drawn for `ids`, with their numbers. */
export function lapPlanOf(rc, ids) {
  return lapPlan(ids, reportFacts(rc.ctx.rec), hasBody);
}

/** The report body for the section ids: the cover by the cover generator, the rest framed. */
export function lapBody(rc, ids) {
  const paper = paperOf(rc.set);
  return lapPlanOf(rc, ids).map(({ id, no }) => (id === 'cover'
    ? `<div class="lsec lcover" data-sec="cover">${coverHTML(rc.set, rc.ctx.rec.img || {}, undefined, paper)}</div>`
    : sec(id, secBody(id)(rc), no, rc))).join('');
}

/** The block the report sits in: heading style, theme colours and draft flag. */
export function docOpen(rc) {
  return `<div class="lap-doc hs-${hsOf(rc.set)}${rc.draft ? ' draft' : ''}" style="${themeStyle(rc.set)}">`;
}
