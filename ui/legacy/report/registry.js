// Section bodies of the report, by section id. Each body is a function of the report context
// { ctx, est, plan, set, draft } and returns the section's content as markup; it reads nothing
// from the page. Later parts of the program add theirs with registerSection.

/** Section id -> body. */
export const SEC = new Map();

/** Adds (or replaces) the body of a section. */
export function registerSection(id, body) {
  SEC.set(id, body);
}

/** The body of a section, or undefined. */
export const secBody = (id) => SEC.get(id);

/** Whether a section has a body. */
export const hasBody = (id) => SEC.has(id);
