// Loads the style sheet of the volume and basic-price views once, beside the page's own.
import { loadCss } from './css.js';

loadCss('vol-hsd', new URL('./vol-hsd.css', import.meta.url).href);
