// Loads the report style sheet once, beside the page's own.
import { loadCss } from '../view/css.js';

loadCss('report', new URL('./report.css', import.meta.url).href);
