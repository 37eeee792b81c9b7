// The word index of the open project's analyses for the import and for the analysis finder the
// estimator offers to other modules: with the template descriptions once they have been loaded.

import { ahspIdx, ahspMatch, tplItems } from '../core/import/match.js';

let items;

/** Loads the template descriptions once (they take part in the index). */
export async function loadTplItems() {
  if (!items) {
    const { TPL } = await import('../data/tpl.js');
    items = Object.freeze(tplItems(TPL));
  }
  return items;
}

/** The index of the project's analyses as they are now. */
export const wordIndex = (ctx) => ahspIdx(ctx.rec.ahsp || [], items);

/** The analyses matching a description (and unit), best first: the finder's work-list match. */
export const wlMatch = (ctx, q, unit) => ahspMatch(wordIndex(ctx), q, unit).map((x) => x.a);
