import { test } from 'node:test';
import assert from 'node:assert/strict';
import { reportPage, reportName, inlineCss, REPORT_CSP } from '../../../../ui/legacy/export/report-page.js';

const EVIL = 'Gedung </style><script>alert(1)</script> "A" & <b>';

test('the page: language, charset, restrictive policy before any style, escaped title, styles and body', () => {
  const page = reportPage({ title: `Laporan RAB ${EVIL}`, css: 'body { color: red }', body: '<div class="lap-doc">isi</div>' });
  assert.match(page, /^<!doctype html>\n<html lang="id">\n<head>\n<meta charset="utf-8">/);
  const csp = page.indexOf('Content-Security-Policy');
  assert.ok(csp > 0 && csp < page.indexOf('<style>'), 'the policy comes before the styles');
  assert.ok(page.includes(`content="default-src 'none'; img-src data:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'"`));
  assert.ok(!/script-src|'unsafe-eval'/.test(REPORT_CSP));
  assert.ok(page.includes('<meta name="viewport" content="width=device-width, initial-scale=1">'));
  assert.ok(page.includes('<title>Laporan RAB Gedung &lt;/style&gt;&lt;script&gt;alert(1)&lt;/script&gt; &quot;A&quot; &amp; &lt;b&gt;</title>'));
  assert.ok(page.includes('<style>\nbody { color: red }\n</style>'));
  assert.ok(page.includes('<body>\n<div class="lap-doc">isi</div>\n</body>'));
});

test('a project name inside a style rule cannot close the style element', () => {
  const rule = `@page { @bottom-left { content: "${EVIL.replace(/"/g, '')}"; } }`;
  const page = reportPage({ title: 'x', css: rule, body: '' });
  const style = page.slice(page.indexOf('<style>') + 7, page.indexOf('</style>'));
  assert.equal(page.match(/<\/style>/g).length, 1, 'only the page\'s own end of the style element');
  assert.ok(style.includes('content: "Gedung \\3c /style>\\3c script>alert(1)\\3c /script> A & \\3c b>"'));
  assert.equal(inlineCss('a<b'), 'a\\3c b');
  assert.ok(!page.includes('<script'));
});

test('report file names follow the project and the draft state', () => {
  assert.equal(reportName(false, 'Rumah Tipe 45 / Blok A'), 'Laporan RAB Rumah Tipe 45 Blok A.html');
  assert.equal(reportName(true, 'Rumah Tipe 45 / Blok A'), 'DRAF Laporan RAB Rumah Tipe 45 Blok A.html');
  assert.equal(reportName(false, ''), 'Laporan RAB.html');
});
