// Loads the style sheet of the safety-cost, rental and site-calculator views once, beside the page's own.
import { loadCss } from './css.js';

loadCss('calc', new URL('./calc.css', import.meta.url).href);
