// Loads the report style sheet once, beside the page's own.
if (typeof document !== 'undefined' && !document.querySelector('link[data-css="report"]')) {
  const link = document.createElement('link');
  link.rel = 'stylesheet';
  link.href = new URL('./report.css', import.meta.url).href;
  link.dataset.css = 'report';
  document.head.appendChild(link);
}
