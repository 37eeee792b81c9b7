// The downloadable report: the report as one self-contained page that opens and prints in any
// browser. It runs no script and loads nothing: its content security policy allows inline style
// and pictures given as data only.

import { esc } from '../view/esc.js';
import { fname } from '../core/export/fname.js';

export const REPORT_CSP = "default-src 'none'; img-src data:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

/**
 * Style rules made safe to stand inside a style element: a "<" (which could close the element,
 * e.g. from a project name in the page footer rule) is written as its CSS escape.
 */
export function inlineCss(css) {
  return String(css ?? '').replace(/</g, '\\3c ');
}

/** The file name of the downloadable report. */
export const reportName = (draft, project) => fname(draft ? 'DRAF Laporan RAB' : 'Laporan RAB', project) + '.html';

/** The complete page: title, the style rules and the report markup. */
export function reportPage({ title, css, body }) {
  return `<!doctype html>
<html lang="id">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${REPORT_CSP}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${esc(title)}</title>
<style>
${inlineCss(css)}
</style>
</head>
<body>
${body}
</body>
</html>
`;
}
