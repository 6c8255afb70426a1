// Runs axe-core over velkor-progress's class reports in Debian's headless Chromium, each at the
// width of a phone and of a desktop, and says what it finds; the page must not scroll sideways
// either (only the table and the panels scroll, in boxes of their own, the table keeping its
// names in view), and no text may be
// smaller than SMALLEST pixels as shown. Then each is laid out for A4 paper: no wider than the
// page within its margins, and no word of hovering.
//
// Usage: node axe_report.js MODULES CHROMIUM REPORT.html...
//   MODULES   the folder that `npm ci` filled from this folder's package-lock.json
//   CHROMIUM  the browser to drive, /usr/bin/chromium
// Prints one line per report and width, then each violation; exits 1 if there was any.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const url = require("url");

const WIDTHS = [390, 1280];
const SMALLEST = 10;  // pixels: a panel's labels on a phone would shrink to 4.5 at its width
const PAPER = 703;  // pixels: A4 less the report's margins of 12 mm, at 96 to the inch

// The size of the smallest text shown on the page, in pixels as the screen shows it, and what it
// says: SVG text by its font size scaled as its picture is.
function smallestText() {
  let smallest = {size: Infinity, text: ""};
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || element.getClientRects().length === 0) continue;
    let size = parseFloat(getComputedStyle(element).fontSize);
    if (element instanceof SVGElement) size *= element.getScreenCTM().a;
    if (size < smallest.size) smallest = {size, text: node.textContent.trim().slice(0, 40)};
  }
  return smallest;
}

async function main() {
  const [modules, chromium, ...reports] = process.argv.slice(2);
  const puppeteer = require(path.join(modules, "node_modules", "puppeteer-core"));
  const axeSource = path.join(modules, "node_modules", "axe-core", "axe.min.js");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velkor-axe-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           `--user-data-dir=${profile}`],
  });
  let failures = 0;
  try {
    const page = await browser.newPage();
    for (const report of reports) {
      for (const width of WIDTHS) {
        // A phone lays out a page without a viewport setting at 980 pixels and shrinks it.
        await page.setViewport({width, height: 900, isMobile: width < 600, hasTouch: width < 600});
        await page.goto(url.pathToFileURL(report).href, {waitUntil: "load"});
        await page.addScriptTag({path: axeSource});
        const results = await page.evaluate(() => window.axe.run(document));
        const pageWidth = await page.evaluate(() => document.documentElement.scrollWidth);
        const name = `${path.basename(report)} at ${width} px`;
        console.log(`${name}: ${results.violations.length} violations, ` +
                    `${results.passes.length} rules passed, page ${pageWidth} px wide`);
        for (const violation of results.violations) {
          failures++;
          const where = violation.nodes.slice(0, 3).map((node) => node.target.join(" "));
          console.log(`  FAILED: ${violation.id} (${violation.impact}): ${violation.help}; ` +
                      `${violation.nodes.length} elements, such as ${where.join(", ")}`);
        }
        if (pageWidth > width) {
          failures++;
          console.log(`  FAILED: the page is ${pageWidth} px wide in a window of ${width} px`);
        }
        // Scrolled to its far side, the table still shows whose row each is.
        const named = await page.evaluate(() => {
          const box = document.querySelector(".table");
          box.scrollLeft = box.scrollWidth;
          const name = box.querySelector("tbody th").getBoundingClientRect();
          return name.left >= box.getBoundingClientRect().left - 1;
        });
        if (!named) {
          failures++;
          console.log("  FAILED: the names scroll out of view with the table");
        }
        const smallest = await page.evaluate(smallestText);
        if (smallest.size < SMALLEST) {
          failures++;
          console.log(`  FAILED: text of ${smallest.size.toFixed(1)} px, such as ` +
                      `"${smallest.text}"`);
        }
      }
      await page.emulateMediaType("print");
      await page.setViewport({width: PAPER, height: 1000});
      const paper = await page.evaluate(() => ({
        width: document.documentElement.scrollWidth,
        hover: /hover/i.test(document.body.innerText),
      }));
      await page.emulateMediaType(null);
      console.log(`${path.basename(report)} on A4: ${paper.width} px wide`);
      if (paper.width > PAPER || paper.hover) {
        failures++;
        console.log(`  FAILED: on paper ${paper.width} px wide for ${PAPER}` +
                    (paper.hover ? ", and it speaks of hovering" : ""));
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  return failures === 0 ? 0 : 1;
}

main().then((status) => process.exit(status), (error) => {
  console.error(error);
  process.exit(1);
});
