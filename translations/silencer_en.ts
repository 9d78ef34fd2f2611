<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
    <context>
        <name>silencer</name>
        <message>
            <source>&amp;Datei</source>
            <translation>&amp;File</translation>
        </message>
        <message>
            <source>Sprache</source>
            <translation>Language</translation>
        </message>
        <message>
            <source>Drucker einrichten</source>
            <translation>Printer setup</translation>
        </message>
        <message>
            <source>Druckauswahl</source>
            <translation>Print options</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer BLX</source>
            <translation>Splitter silencer BLX</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer BLX</source>
            <comment>German datasheet</comment>
            <translation>Splitter silencer BLX (German)</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer variabel BLX</source>
            <translation>Variable splitter silencer BLX</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer variabel BLX</source>
            <comment>German datasheet</comment>
            <translation>Variable splitter silencer BLX (German)</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer DMQ</source>
            <translation>Cylindrical silencer DMQ</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer DMQ</source>
            <comment>German datasheet</comment>
            <translation>Cylindrical silencer DMQ (German)</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer mit Kern DMQ-K</source>
            <translation>Cylindrical silencer with pod DMQ-K</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer mit Kern DMQ-K</source>
            <comment>German datasheet</comment>
            <translation>Cylindrical silencer with pod DMQ-K (German)</translation>
        </message>
        <message>
            <source>Drucken</source>
            <translation>Print</translation>
        </message>
        <message>
            <source>Druckvorschau</source>
            <translation>Print preview</translation>
        </message>
        <message>
            <source>Als PDF speichern…</source>
            <translation>Save as PDF…</translation>
        </message>
        <message>
            <source>Als PDF speichern</source>
            <translation>Save as PDF</translation>
        </message>
        <message>
            <source>PDF-Dateien (*.pdf)</source>
            <translation>PDF files (*.pdf)</translation>
        </message>
        <message>
            <source>Einstellungen zurücksetzen</source>
            <translation>Reset settings</translation>
        </message>
        <message>
            <source>Beenden</source>
            <translation>Exit</translation>
        </message>
        <message>
            <source>Berechnungen</source>
            <translation>Calculations</translation>
        </message>
        <message>
            <source>Kulissenpreis</source>
            <translation>Splitter price</translation>
        </message>
        <message>
            <source>Pegeladdition</source>
            <translation>Level addition</translation>
        </message>
        <message>
            <source>(Schallausbreitung)</source>
            <translation>(Sound propagation)</translation>
        </message>
        <message>
            <source>&amp;Auslegung nach Anforderung…</source>
            <translation>&amp;Selection by requirement…</translation>
        </message>
        <message>
            <source>Auslegung nach Anforderung</source>
            <translation>Selection by requirement</translation>
        </message>
        <message>
            <source>&amp;Spektren vergleichen</source>
            <translation>&amp;Compare spectra</translation>
        </message>
        <message>
            <source>Spektren vergleichen</source>
            <translation>Compare spectra</translation>
        </message>
        <message>
            <source>&amp;Hilfe</source>
            <translation>&amp;Help</translation>
        </message>
        <message>
            <source>Hilfe</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>meine Rechnungen</source>
            <translation>my calculations</translation>
        </message>
        <message>
            <source>Studie Lw-DMQ</source>
            <translation>Study Lw-DMQ</translation>
        </message>
        <message>
            <source>S&amp;prache</source>
            <translation>&amp;Language</translation>
        </message>
        <message>
            <source>Download</source>
            <translation>Downloads</translation>
        </message>
        <message>
            <source>Schallschutz-Info</source>
            <translation>Noise control info</translation>
        </message>
        <message>
            <source>Objekt:</source>
            <translation>Object:</translation>
        </message>
        <message>
            <source>Volumenstrom</source>
            <translation>Volume flow</translation>
        </message>
        <message>
            <source>&amp;Vorschlag</source>
            <translation>P&amp;roposal</translation>
        </message>
        <message>
            <source>&amp;close</source>
            <translation>&amp;Close</translation>
        </message>
        <message>
            <source>maximale Spaltweite:</source>
            <translation>maximum gap width:</translation>
        </message>
        <message>
            <source>Bei größeren Spaltweiten können durch die</source>
            <translation>With larger gap widths, the interpolation</translation>
        </message>
        <message>
            <source>Interpolationen irreale Dämpfungswerte auftreten!</source>
            <translation>can give unrealistic attenuation values!</translation>
        </message>
        <message>
            <source>Warnung</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>Sollen alle gespeicherten Einstellungen (Druckauswahl, Energieannahmen der Auslegung, Fenstergröße und -position, zuletzt geöffnete Projekte und Dateiordner) auf die Vorgaben zurückgesetzt werden?</source>
            <translation>Reset all saved settings (print options, energy assumptions of the selection, window size and position, recently opened projects and file folders) to their defaults?</translation>
        </message>
        <message>
            <source>Die Einstellungen konnten nicht gespeichert werden: Die Einstellungsdatei „%1“ kann nicht geschrieben werden.</source>
            <translation>The settings could not be saved: the settings file “%1” cannot be written.</translation>
        </message>
        <message>
            <source>Die Einstellungen konnten nicht zurückgesetzt werden: Die Einstellungsdatei „%1“ kann nicht geschrieben werden.</source>
            <translation>The settings could not be reset: the settings file “%1” cannot be written.</translation>
        </message>
        <message>
            <source>Die Einstellungen konnten nicht zurückgesetzt werden: Die Einstellungsdatei</source>
            <translation>The settings could not be reset: the settings file</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden.</source>
            <translation>cannot be written.</translation>
        </message>
        <message>
            <source>Als Position übernehmen</source>
            <translation>Add as position</translation>
        </message>
        <message>
            <source>Ergebnisse kopieren</source>
            <translation>Copy results</translation>
        </message>
        <message>
            <source>Der Druck konnte nicht begonnen werden.</source>
            <translation>Printing could not be started.</translation>
        </message>
        <message>
            <source>Schalldämpfer aus Kunststoff</source>
            <translation>Plastic Silencers</translation>
        </message>
        <message>
            <source>Schallschutz aus Kunststoff</source>
            <translation>Noise control in plastic</translation>
        </message>
        <message>
            <source>Schalldämpfer aus Kunststoff braucht eine grafische Sitzung (X11 oder Wayland), es wurde keine gefunden.
Für Berechnungen ohne Bildschirm dient silencer-cli.
</source>
            <translation>Plastic Silencers needs a graphical session (X11 or Wayland); none was found.
For calculations without a screen, use silencer-cli.
</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer mit Kern</source>
            <translation>Cylindrical silencer with pod</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer</source>
            <translation>Cylindrical silencer</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer</source>
            <translation>Splitter silencer</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer variabel</source>
            <translation>Variable splitter silencer</translation>
        </message>
        <message>
            <source>Packungsdicke</source>
            <translation>Packing thickness</translation>
        </message>
        <message>
            <source>klein-60</source>
            <translation>small-60</translation>
        </message>
        <message>
            <source>groß-140</source>
            <translation>large-140</translation>
        </message>
        <message>
            <source>Nenndurchmesser [mm]</source>
            <translation>Nominal diameter [mm]</translation>
        </message>
        <message>
            <source>Länge [mm]</source>
            <translation>L [mm]</translation>
        </message>
        <message>
            <source>Breite [mm]</source>
            <translation>W [mm]</translation>
        </message>
        <message>
            <source>Höhe [mm]</source>
            <translation>H [mm]</translation>
        </message>
        <message>
            <source>Preise</source>
            <translation>Prices</translation>
        </message>
        <message>
            <source>Massen</source>
            <translation>Masses</translation>
        </message>
        <message>
            <source>Kulisse/Spalt</source>
            <translation>Splitter/gap</translation>
        </message>
        <message>
            <source>Kulissendicke</source>
            <translation>Splitter thickness</translation>
        </message>
        <message>
            <source>Breite</source>
            <translation>Width</translation>
        </message>
        <message>
            <source>Höhe</source>
            <translation>Height</translation>
        </message>
        <message>
            <source>Länge</source>
            <translation>Length</translation>
        </message>
        <message>
            <source>Kulisse(n)</source>
            <translation>splitter(s)</translation>
        </message>
        <message>
            <source>s&amp;chließen</source>
            <translation>&amp;Close</translation>
        </message>
        <message>
            <source>drucken (deutsch)</source>
            <translation>print (German)</translation>
        </message>
        <message>
            <source>Datenblatt (deutsch) als PDF speichern</source>
            <translation>Save the datasheet (English) as PDF</translation>
        </message>
        <message>
            <source>Dämpfung / dB</source>
            <translation>Attenuation / dB</translation>
        </message>
        <message>
            <source>BP-PVC,PPs  =</source>
            <translation>GP PVC, PPs =</translation>
        </message>
        <message>
            <source>BP-PVC,PPs =</source>
            <translation>GP PVC, PPs =</translation>
        </message>
        <message>
            <source>mit Rahmen =</source>
            <translation>with flange =</translation>
        </message>
        <message>
            <source>BP-PPsX   =</source>
            <translation>GP PPsX =</translation>
        </message>
        <message>
            <source>BP-PPsX =</source>
            <translation>GP PPsX =</translation>
        </message>
        <message>
            <source>Montagepreis =</source>
            <translation>Installation price =</translation>
        </message>
        <message>
            <source>.- EUR</source>
            <translation> EUR</translation>
        </message>
        <message>
            <source>Masse PVC  =</source>
            <translation>Mass PVC =</translation>
        </message>
        <message>
            <source>Masse PPs  =</source>
            <translation>Mass PPs =</translation>
        </message>
        <message>
            <source>Außendurchmesser =</source>
            <translation>Outer diameter =</translation>
        </message>
        <message>
            <source>Eintrittsgeschwindigkeit =</source>
            <translation>Inlet velocity =</translation>
        </message>
        <message>
            <source>Spaltgeschwindigkeit =</source>
            <translation>Gap velocity =</translation>
        </message>
        <message>
            <source>Druckverlust =</source>
            <translation>Pressure loss =</translation>
        </message>
        <message>
            <source>Eigengeräusch =</source>
            <translation>Self-noise =</translation>
        </message>
        <message>
            <source>Eigengeräusch</source>
            <translation>Self-noise</translation>
        </message>
        <message>
            <source>Spalt =</source>
            <translation>Gap =</translation>
        </message>
        <message>
            <source>Volumenstrom zu groß</source>
            <translation>Volume flow too high</translation>
        </message>
        <message>
            <source>Länge &gt; 1500mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse! </source>
            <translation>Use lengths &gt; 1500 mm only in exceptional cases! The calculation gives unreliable results! </translation>
        </message>
        <message>
            <source>Länge &gt;</source>
            <translation>Length &gt;</translation>
        </message>
        <message>
            <source>mm nur in Ausnahmefällen verwenden! Berechnung bringt unzuverlässige Ergebnisse!</source>
            <translation>mm only in exceptional cases! The calculation gives unreliable results!</translation>
        </message>
        <message>
            <source>DMQ ist nicht sinnvoll !</source>
            <translation>DMQ is not sensible!</translation>
        </message>
        <message>
            <source>DMQ-K ist nicht sinnvoll !</source>
            <translation>DMQ-K is not sensible!</translation>
        </message>
        <message>
            <source>Gesamtkulissenbreite ist größer oder gleich Schalldämpferbreite.</source>
            <translation>Total splitter width is greater than or equal to the silencer width.</translation>
        </message>
        <message>
            <source>Kulissenanzahl oder -dicke reduzieren bzw. Schalldämpferbreite vergrößern.</source>
            <translation>Reduce the number or thickness of splitters, or increase the silencer width.</translation>
        </message>
        <message>
            <source>Der Volumenstrom darf nicht negativ sein.</source>
            <translation>The volume flow must not be negative.</translation>
        </message>
        <message>
            <source>' ist kein gültiger Gleitkommawert</source>
            <translation>' is not a valid floating-point value</translation>
        </message>
        <message>
            <source>ist kein gültiger Gleitkommawert</source>
            <translation>is not a valid floating-point value</translation>
        </message>
        <message>
            <source>ist kein gültiger Integerwert</source>
            <translation>is not a valid integer value</translation>
        </message>
        <message>
            <source>Gleitkommadivision durch Null</source>
            <translation>Floating-point division by zero</translation>
        </message>
        <message>
            <source>Ungültige Gleitkommaoperation</source>
            <translation>Invalid floating-point operation</translation>
        </message>
        <message>
            <source>Gleitkommaüberlauf</source>
            <translation>Floating-point overflow</translation>
        </message>
        <message>
            <source>Listenindex überschreitet das Maximum (</source>
            <translation>List index exceeds the maximum (</translation>
        </message>
        <message>
            <source>Listenindex überschreitet das Maximum</source>
            <translation>List index exceeds the maximum</translation>
        </message>
        <message>
            <source>Listenindex überschreitet das Maximum (%1)</source>
            <translation>List index exceeds the maximum (%1)</translation>
        </message>
        <message>
            <source>ist keine gültige Kulissenanzahl (</source>
            <translation>is not a valid number of splitters (</translation>
        </message>
        <message>
            <source>bis</source>
            <translation>to</translation>
        </message>
        <message>
            <source>Die Breite</source>
            <translation>The width</translation>
        </message>
        <message>
            <source>Die Höhe</source>
            <translation>The height</translation>
        </message>
        <message>
            <source>Die Länge</source>
            <translation>The length</translation>
        </message>
        <message>
            <source>Der Nenndurchmesser</source>
            <translation>The nominal diameter</translation>
        </message>
        <message>
            <source>Die Kulissendicke</source>
            <translation>The splitter thickness</translation>
        </message>
        <message>
            <source>Die Kulissenhöhe</source>
            <translation>The splitter height</translation>
        </message>
        <message>
            <source>Die Kulissenlänge</source>
            <translation>The splitter length</translation>
        </message>
        <message>
            <source>Das Maß</source>
            <translation>The dimension</translation>
        </message>
        <message>
            <source>Die Breite muss größer als</source>
            <translation>The width must be greater than</translation>
        </message>
        <message>
            <source>Die Höhe muss größer als</source>
            <translation>The height must be greater than</translation>
        </message>
        <message>
            <source>Die Länge muss größer als</source>
            <translation>The length must be greater than</translation>
        </message>
        <message>
            <source>Der Nenndurchmesser muss größer als</source>
            <translation>The nominal diameter must be greater than</translation>
        </message>
        <message>
            <source>Die Kulissendicke muss größer als</source>
            <translation>The splitter thickness must be greater than</translation>
        </message>
        <message>
            <source>Die Kulissenhöhe muss größer als</source>
            <translation>The splitter height must be greater than</translation>
        </message>
        <message>
            <source>Die Kulissenlänge muss größer als</source>
            <translation>The splitter length must be greater than</translation>
        </message>
        <message>
            <source>Das Maß muss größer als</source>
            <translation>The dimension must be greater than</translation>
        </message>
        <message>
            <source>mm sein.</source>
            <translation>mm.</translation>
        </message>
        <message>
            <source>Das Datenblatt „%1“ wird nicht gedruckt: </source>
            <translation>The datasheet “%1” is not printed: </translation>
        </message>
        <message>
            <source>Das Datenblatt</source>
            <translation>The datasheet</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Eingabe</source>
            <translation>is not printed: the input</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Berechnung mit</source>
            <translation>is not printed: the calculation with</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Er wurde noch nicht berechnet.</source>
            <translation>is not printed: it has not been calculated yet.</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Kulissen füllen die ganze Schalldämpferbreite, es gibt keine Ergebnisse.</source>
            <translation>is not printed: the splitters fill the whole silencer width, there are no results.</translation>
        </message>
        <message>
            <source>Die Eingabe %1 „%2“ konnte nicht berechnet werden (%3). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>The input %1 “%2” could not be calculated (%3). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>Die Berechnung mit %1 ist fehlgeschlagen (%2). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>The calculation with %1 failed (%2). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>Er wurde noch nicht berechnet.</source>
            <translation>It has not been calculated yet.</translation>
        </message>
        <message>
            <source>Die Kulissen füllen die ganze Schalldämpferbreite, es gibt keine Ergebnisse.</source>
            <translation>The splitters fill the whole silencer width; there are no results.</translation>
        </message>
        <message>
            <source>Die Eingabe</source>
            <translation>The input</translation>
        </message>
        <message>
            <source>Die Eingabe Volumenstrom</source>
            <translation>The input Volume flow</translation>
        </message>
        <message>
            <source>Die Eingabe Höhe</source>
            <translation>The input Height</translation>
        </message>
        <message>
            <source>Die Eingabe Länge</source>
            <translation>The input Length</translation>
        </message>
        <message>
            <source>Die Eingabe Breite</source>
            <translation>The input Width</translation>
        </message>
        <message>
            <source>Die Eingabe Kulisse(n)</source>
            <translation>The input splitter(s)</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (</source>
            <translation>could not be calculated (</translation>
        </message>
        <message>
            <source>). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (</source>
            <translation>failed (</translation>
        </message>
        <message>
            <source>Bezeichnung</source>
            <translation>Designation</translation>
        </message>
        <message>
            <source>Frequenz / Hz</source>
            <translation>Frequency / Hz</translation>
        </message>
        <message>
            <source>Positionen</source>
            <translation>Positions</translation>
        </message>
        <message>
            <source>Duplizieren</source>
            <translation>Duplicate</translation>
        </message>
        <message>
            <source>Die gewählte Position als neue Position kopieren</source>
            <translation>Copy the selected position as a new position</translation>
        </message>
        <message>
            <source>Löschen</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>Die gewählte Position löschen</source>
            <translation>Delete the selected position</translation>
        </message>
        <message>
            <source>Nach oben</source>
            <translation>Move up</translation>
        </message>
        <message>
            <source>Die gewählte Position eine Zeile nach oben schieben</source>
            <translation>Move the selected position up one row</translation>
        </message>
        <message>
            <source>Nach unten</source>
            <translation>Move down</translation>
        </message>
        <message>
            <source>Die gewählte Position eine Zeile nach unten schieben</source>
            <translation>Move the selected position down one row</translation>
        </message>
        <message>
            <source>Lösen</source>
            <translation>Detach</translation>
        </message>
        <message>
            <source>Die geladene Position von den Eingaben lösen: Änderungen im Fenster ändern sie nicht mehr</source>
            <translation>Detach the loaded position from the inputs: changes in the window no longer change it</translation>
        </message>
        <message>
            <source>Position löschen</source>
            <translation>Delete position</translation>
        </message>
        <message>
            <source>Position verschieben</source>
            <translation>Move position</translation>
        </message>
        <message>
            <source>Position aus den Eingaben ändern</source>
            <translation>Change position from the inputs</translation>
        </message>
        <message>
            <source>Projektangaben ändern</source>
            <translation>Change project details</translation>
        </message>
        <message>
            <source>Der Volumenstrom liegt über der Warngrenze des Fensters.</source>
            <translation>The volume flow is above the window's warning limit.</translation>
        </message>
        <message>
            <source>Über 1500 mm Länge liefert der Rohrschalldämpfer mit Kern unzuverlässige Werte.</source>
            <translation>Above 1500 mm length the cylindrical silencer with pod gives unreliable values.</translation>
        </message>
        <message>
            <source>Über</source>
            <translation>Above</translation>
        </message>
        <message>
            <source>mm Länge liefert der Rohrschalldämpfer mit Kern unzuverlässige Werte.</source>
            <translation>mm length the cylindrical silencer with pod gives unreliable values.</translation>
        </message>
        <message>
            <source>In die Eingaben geladen: Änderungen im Fenster ändern diese Position.</source>
            <translation>Loaded into the inputs: changes in the window change this position.</translation>
        </message>
        <message>
            <source>Stück</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Bauart</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Typ</source>
            <translation>Model</translation>
        </message>
        <message>
            <source>Volumenstrom
[m³/h]</source>
            <translation>Volume flow
[m³/h]</translation>
        </message>
        <message>
            <source>Masse PVC
[kg]</source>
            <translation>Mass PVC
[kg]</translation>
        </message>
        <message>
            <source>Masse PPs
[kg]</source>
            <translation>Mass PPs
[kg]</translation>
        </message>
        <message>
            <source>Masse PVC</source>
            <translation>Mass PVC</translation>
        </message>
        <message>
            <source>Masse PPs</source>
            <translation>Mass PPs</translation>
        </message>
        <message>
            <source>Die Positionsnummer darf nicht leer sein.</source>
            <translation>The position number must not be empty.</translation>
        </message>
        <message>
            <source>Die Positionsnummer ist zu lang (höchstens %1 Zeichen).</source>
            <translation>The position number is too long (at most %1 characters).</translation>
        </message>
        <message>
            <source>Die Positionsnummer ist zu lang (höchstens</source>
            <translation>The position number is too long (at most</translation>
        </message>
        <message>
            <source>Zeichen).</source>
            <translation>characters).</translation>
        </message>
        <message>
            <source>Die Positionsnummer „%1“ ist schon vergeben.</source>
            <translation>The position number “%1” is already taken.</translation>
        </message>
        <message>
            <source>Die Positionsnummer</source>
            <translation>The position number</translation>
        </message>
        <message>
            <source>ist schon vergeben.</source>
            <translation>is already taken.</translation>
        </message>
        <message>
            <source>Die Bezeichnung ist zu lang (höchstens %1 Zeichen).</source>
            <translation>The designation is too long (at most %1 characters).</translation>
        </message>
        <message>
            <source>Die Bezeichnung ist zu lang (höchstens</source>
            <translation>The designation is too long (at most</translation>
        </message>
        <message>
            <source>Die Stückzahl muss eine ganze Zahl von 1 bis %1 sein; „%2“ ist keine.</source>
            <translation>The quantity must be a whole number from 1 to %1; “%2” is not.</translation>
        </message>
        <message>
            <source>Die Stückzahl muss eine ganze Zahl von</source>
            <translation>The quantity must be a whole number from</translation>
        </message>
        <message>
            <source>sein;</source>
            <translation>;</translation>
        </message>
        <message>
            <source>ist keine.</source>
            <translation>is not.</translation>
        </message>
        <message>
            <source>Diese Spalte wird aus dem Schalldämpfer berechnet.</source>
            <translation>This column is calculated from the silencer.</translation>
        </message>
        <message>
            <source>Positionsnummer ändern</source>
            <translation>Change position number</translation>
        </message>
        <message>
            <source>Bezeichnung ändern</source>
            <translation>Change designation</translation>
        </message>
        <message>
            <source>Stückzahl ändern</source>
            <translation>Change quantity</translation>
        </message>
        <message>
            <source>Das Projekt hat schon %1 Positionen; mehr nimmt eine Projektdatei nicht auf.</source>
            <translation>The project already has %1 positions; a project file holds no more.</translation>
        </message>
        <message>
            <source>Das Projekt hat schon</source>
            <translation>The project already has</translation>
        </message>
        <message>
            <source>Positionen; mehr nimmt eine Projektdatei nicht auf.</source>
            <translation>positions; a project file holds no more.</translation>
        </message>
        <message>
            <source>Position hinzufügen</source>
            <translation>Add position</translation>
        </message>
        <message>
            <source>Position duplizieren</source>
            <translation>Duplicate position</translation>
        </message>
        <message>
            <source>der Schlüssel</source>
            <translation>the key</translation>
        </message>
        <message>
            <source>fehlt</source>
            <translation>is missing</translation>
        </message>
        <message>
            <source>ist keine Zahl</source>
            <translation>is not a number</translation>
        </message>
        <message>
            <source>gibt es nicht (gültig:</source>
            <translation>does not exist (valid:</translation>
        </message>
        <message>
            <source>mm gibt es für</source>
            <translation>mm for</translation>
        </message>
        <message>
            <source>nicht</source>
            <translation>does not exist</translation>
        </message>
        <message>
            <source>der Schalldämpfer ist kein Objekt</source>
            <translation>the silencer is not an object</translation>
        </message>
        <message>
            <source>die Bauart</source>
            <translation>the type</translation>
        </message>
        <message>
            <source>hat kein Eingabefeld im Fenster</source>
            <translation>has no input field in the window</translation>
        </message>
        <message>
            <source>Die Variante</source>
            <translation>The variant</translation>
        </message>
        <message>
            <source>die Breite</source>
            <translation>the width</translation>
        </message>
        <message>
            <source>die Kulissendicke</source>
            <translation>the splitter thickness</translation>
        </message>
        <message>
            <source>mm gibt es nicht</source>
            <translation>mm does not exist</translation>
        </message>
        <message>
            <source>gibt es nicht</source>
            <translation>does not exist</translation>
        </message>
        <message>
            <source>Die Packung</source>
            <translation>The packing</translation>
        </message>
        <message>
            <source>der Nenndurchmesser</source>
            <translation>the nominal diameter</translation>
        </message>
        <message>
            <source>Druckbild</source>
            <translation>Print layout</translation>
        </message>
        <message>
            <source>mit Firmenangaben TERVANIK GmbH</source>
            <translation>with company details TERVANIK GmbH</translation>
        </message>
        <message>
            <source>mit Datum</source>
            <translation>with date</translation>
        </message>
        <message>
            <source>mit Preisen</source>
            <translation>with prices</translation>
        </message>
        <message>
            <source>Montagepreis</source>
            <translation>Installation price</translation>
        </message>
        <message>
            <source>Projektdateien (*.sdproj)</source>
            <translation>Project files (*.sdproj)</translation>
        </message>
        <message>
            <source>CSV-Datei, Semikolon getrennt (*.csv)</source>
            <translation>CSV file, semicolon-separated (*.csv)</translation>
        </message>
        <message>
            <source>Excel-Arbeitsmappe (*.xlsx)</source>
            <translation>Excel workbook (*.xlsx)</translation>
        </message>
        <message>
            <source>&amp;Projekt</source>
            <translation>&amp;Project</translation>
        </message>
        <message>
            <source>Projekt</source>
            <translation>Project</translation>
        </message>
        <message>
            <source>&amp;Neu</source>
            <translation>&amp;New</translation>
        </message>
        <message>
            <source>Ö&amp;ffnen…</source>
            <translation>&amp;Open…</translation>
        </message>
        <message>
            <source>&amp;Zuletzt geöffnet</source>
            <translation>&amp;Recently opened</translation>
        </message>
        <message>
            <source>&amp;Speichern</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>Speichern &amp;unter…</source>
            <translation>Save &amp;as…</translation>
        </message>
        <message>
            <source>Projekt&amp;angaben…</source>
            <translation>Project &amp;details…</translation>
        </message>
        <message>
            <source>Rückgängig</source>
            <translation>Undo</translation>
        </message>
        <message>
            <source>Wiederholen</source>
            <translation>Redo</translation>
        </message>
        <message>
            <source>Rückgängig:</source>
            <translation>Undo:</translation>
        </message>
        <message>
            <source>Wiederholen:</source>
            <translation>Redo:</translation>
        </message>
        <message>
            <source>Positions&amp;liste</source>
            <translation>Position &amp;list</translation>
        </message>
        <message>
            <source>Projekt &amp;drucken…</source>
            <translation>&amp;Print project (German)…</translation>
        </message>
        <message>
            <source>Als &amp;PDF speichern…</source>
            <translation>Save project as &amp;PDF (German)…</translation>
        </message>
        <message>
            <source>&amp;Exportieren…</source>
            <translation>&amp;Export…</translation>
        </message>
        <message>
            <source>Exportieren</source>
            <translation>Export</translation>
        </message>
        <message>
            <source>(keine)</source>
            <translation>(none)</translation>
        </message>
        <message>
            <source>Position %1 ist geladen: Änderungen der Eingaben ändern sie.</source>
            <translation>Position %1 is loaded: changes to the inputs change it.</translation>
        </message>
        <message>
            <source>ist geladen: Änderungen der Eingaben ändern sie.</source>
            <translation>is loaded: changes to the inputs change it.</translation>
        </message>
        <message>
            <source>Unbenannt</source>
            <translation>Untitled</translation>
        </message>
        <message>
            <source>Position %1 hinzugefügt.</source>
            <translation>Position %1 added.</translation>
        </message>
        <message>
            <source>hinzugefügt.</source>
            <translation>added.</translation>
        </message>
        <message>
            <source>Position %1 kann nicht in die Eingaben geladen werden: %2.</source>
            <translation>Position %1 cannot be loaded into the inputs: %2.</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden:</source>
            <translation>cannot be loaded into the inputs:</translation>
        </message>
        <message>
            <source>Das Projekt „%1“ hat ungesicherte Änderungen.</source>
            <translation>The project “%1” has unsaved changes.</translation>
        </message>
        <message>
            <source>Das Projekt</source>
            <translation>The project</translation>
        </message>
        <message>
            <source>hat ungesicherte Änderungen.</source>
            <translation>has unsaved changes.</translation>
        </message>
        <message>
            <source>Sollen sie vor dem Anlegen eines neuen Projekts gespeichert werden?</source>
            <translation>Save them before creating a new project?</translation>
        </message>
        <message>
            <source>Sollen sie vor dem Öffnen eines anderen Projekts gespeichert werden?</source>
            <translation>Save them before opening another project?</translation>
        </message>
        <message>
            <source>Sollen sie vor dem Schließen gespeichert werden?</source>
            <translation>Save them before closing?</translation>
        </message>
        <message>
            <source>Sollen sie vor dem Beenden gespeichert werden?</source>
            <translation>Save them before exiting?</translation>
        </message>
        <message>
            <source>Anlegen eines neuen Projekts</source>
            <translation>creating a new project</translation>
        </message>
        <message>
            <source>Öffnen eines anderen Projekts</source>
            <translation>opening another project</translation>
        </message>
        <message>
            <source>Projekt öffnen</source>
            <translation>Open project</translation>
        </message>
        <message>
            <source>Alle Dateien (*)</source>
            <translation>All files (*)</translation>
        </message>
        <message>
            <source>Projekt speichern unter</source>
            <translation>Save project as</translation>
        </message>
        <message>
            <source>Das Projekt hat noch keine Positionen: Es gibt nichts zu drucken.</source>
            <translation>The project has no positions yet: there is nothing to print.</translation>
        </message>
        <message>
            <source>Das Projekt hat noch keine Positionen: Es gibt nichts als PDF zu speichern.</source>
            <translation>The project has no positions yet: there is nothing to save as PDF.</translation>
        </message>
        <message>
            <source>Das Projekt hat noch keine Positionen: Es gibt nichts zu exportieren.</source>
            <translation>The project has no positions yet: there is nothing to export.</translation>
        </message>
        <message>
            <source>Schließen</source>
            <translation>Close</translation>
        </message>
        <message>
            <source>Die ungesicherten Änderungen konnten nicht zur Wiederherstellung gesichert werden:</source>
            <translation>The unsaved changes could not be backed up for recovery:</translation>
        </message>
        <message>
            <source>Bitte das Projekt speichern.</source>
            <translation>Please save the project.</translation>
        </message>
        <message>
            <source>Die Wiederherstellungsdatei kann nicht gelesen werden und wurde als</source>
            <translation>The recovery file cannot be read and has been renamed</translation>
        </message>
        <message>
            <source>aufbewahrt.</source>
            <translation>to be kept.</translation>
        </message>
        <message>
            <source>Das Programm wurde zuletzt nicht ordnungsgemäß beendet. Ungesicherte Änderungen am Projekt</source>
            <translation>The program did not close properly last time. Unsaved changes to the project</translation>
        </message>
        <message>
            <source>Positionen) sind vom</source>
            <translation>positions) were backed up on</translation>
        </message>
        <message>
            <source>gesichert.</source>
            <translation>for recovery.</translation>
        </message>
        <message>
            <source>Sollen sie wiederhergestellt werden?</source>
            <translation>Restore them?</translation>
        </message>
        <message>
            <source>Die Datei</source>
            <translation>The file</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden:</source>
            <translation>cannot be read:</translation>
        </message>
        <message>
            <source>sie ist keine gewöhnliche Datei</source>
            <translation>it is not a regular file</translation>
        </message>
        <message>
            <source>ist zu groß für eine Projektdatei (mehr als</source>
            <translation>is too large for a project file (more than</translation>
        </message>
        <message>
            <source>Der Ordner „%1“ kann nicht angelegt werden.</source>
            <translation>The folder “%1” cannot be created.</translation>
        </message>
        <message>
            <source>Der Ordner</source>
            <translation>The folder</translation>
        </message>
        <message>
            <source>kann nicht angelegt werden.</source>
            <translation>cannot be created.</translation>
        </message>
        <message>
            <source>In „%1“ ist kein Platz für eine weitere Wiederherstellungsdatei frei.</source>
            <translation>There is no room in “%1” for another recovery file.</translation>
        </message>
        <message>
            <source>ist kein Platz für eine weitere Wiederherstellungsdatei frei.</source>
            <translation>there is no room for another recovery file.</translation>
        </message>
        <message>
            <source>Projektangaben</source>
            <translation>Project details</translation>
        </message>
        <message>
            <source>&amp;Projekt:</source>
            <translation>&amp;Project:</translation>
        </message>
        <message>
            <source>&amp;Objekt:</source>
            <translation>&amp;Object:</translation>
        </message>
        <message>
            <source>P&amp;laner:</source>
            <translation>P&amp;lanner:</translation>
        </message>
        <message>
            <source>&amp;Datum:</source>
            <translation>&amp;Date:</translation>
        </message>
        <message>
            <source>&amp;Notiz:</source>
            <translation>&amp;Note:</translation>
        </message>
        <message>
            <source>Abbrechen</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Die Notiz ist zu lang (höchstens %1 Zeichen).</source>
            <translation>The note is too long (at most %1 characters).</translation>
        </message>
        <message>
            <source>Die Notiz ist zu lang (höchstens</source>
            <translation>The note is too long (at most</translation>
        </message>
        <message>
            <source>Eine Angabe ist zu lang (höchstens %1 Zeichen).</source>
            <translation>An entry is too long (at most %1 characters).</translation>
        </message>
        <message>
            <source>Eine Angabe ist zu lang (höchstens</source>
            <translation>An entry is too long (at most</translation>
        </message>
        <message>
            <source>Hilfe:</source>
            <translation>Help:</translation>
        </message>
        <message>
            <source>Fehler:</source>
            <translation>Error:</translation>
        </message>
        <message>
            <source>Die Liste kann nicht exportiert werden: Das Programm silencer-cli, das sie schreibt, liegt nicht neben diesem Programm (</source>
            <translation>The list cannot be exported: the program silencer-cli, which writes it, is not beside this program (</translation>
        </message>
        <message>
            <source>Die Liste kann nicht exportiert werden: Die Zwischendatei in</source>
            <translation>The list cannot be exported: the temporary file in</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden (</source>
            <translation>cannot be written (</translation>
        </message>
        <message>
            <source>Die Liste kann nicht exportiert werden: silencer-cli startet nicht (</source>
            <translation>The list cannot be exported: silencer-cli does not start (</translation>
        </message>
        <message>
            <source>Die Liste wurde nicht exportiert: silencer-cli hat nach</source>
            <translation>The list was not exported: silencer-cli had not finished after</translation>
        </message>
        <message>
            <source>Minuten nicht geendet.</source>
            <translation>minutes.</translation>
        </message>
        <message>
            <source>Die Liste wurde nicht exportiert: silencer-cli ist abgestürzt.</source>
            <translation>The list was not exported: silencer-cli crashed.</translation>
        </message>
        <message>
            <source>Die Liste wurde nicht exportiert (silencer-cli endete mit Status %1).</source>
            <translation>The list was not exported (silencer-cli ended with status %1).</translation>
        </message>
        <message>
            <source>Die Liste wurde nicht exportiert (silencer-cli endete mit Status</source>
            <translation>The list was not exported (silencer-cli ended with status</translation>
        </message>
        <message>
            <source>&amp;Ja</source>
            <translation>&amp;Yes</translation>
        </message>
        <message>
            <source>&amp;Nein</source>
            <translation>&amp;No</translation>
        </message>
        <message>
            <source>&amp;Verwerfen</source>
            <translation>&amp;Discard</translation>
        </message>
        <message>
            <source>Interner Fehler: Die Aktion wurde abgebrochen, die Eingaben sind erhalten.</source>
            <translation>Internal error: the action was cancelled; the inputs are kept.</translation>
        </message>
        <message>
            <source>Nicht genügend Arbeitsspeicher: Die Aktion wurde abgebrochen, die Eingaben sind erhalten.</source>
            <translation>Not enough memory: the action was cancelled; the inputs are kept.</translation>
        </message>
        <message>
            <source>Objekt: Bezeichnung des Bauvorhabens, erscheint auf dem Datenblatt</source>
            <translation>Object: name of the building project, shown on the datasheet</translation>
        </message>
        <message>
            <source>Volumenstrom durch den Schalldämpfer, m³/h</source>
            <translation>Volume flow through the silencer, m³/h</translation>
        </message>
        <message>
            <source>Breite des Kulissenschalldämpfers (Anschlussmaß), mm</source>
            <translation>Width of the splitter silencer (connection size), mm</translation>
        </message>
        <message>
            <source>Höhe des Kulissenschalldämpfers (Anschlussmaß), mm</source>
            <translation>Height of the splitter silencer (connection size), mm</translation>
        </message>
        <message>
            <source>Baulänge des Kulissenschalldämpfers, mm</source>
            <translation>Overall length of the splitter silencer, mm</translation>
        </message>
        <message>
            <source>Freie Höhe des Kulissenschalldämpfers außerhalb der Liste, mm</source>
            <translation>Custom height of the splitter silencer outside the list, mm</translation>
        </message>
        <message>
            <source>Freie Baulänge des Kulissenschalldämpfers außerhalb der Liste, mm</source>
            <translation>Custom length of the splitter silencer outside the list, mm</translation>
        </message>
        <message>
            <source>Nennweite DN des Rohrschalldämpfers (Anschlussdurchmesser), mm</source>
            <translation>Nominal size DN of the cylindrical silencer (connection diameter), mm</translation>
        </message>
        <message>
            <source>Baulänge des Rohrschalldämpfers, mm</source>
            <translation>Overall length of the cylindrical silencer, mm</translation>
        </message>
        <message>
            <source>Freie Baulänge des Rohrschalldämpfers außerhalb der Liste, mm</source>
            <translation>Custom length of the cylindrical silencer outside the list, mm</translation>
        </message>
        <message>
            <source>Nennweite DN des Rohrschalldämpfers mit Kern (Anschlussdurchmesser), mm</source>
            <translation>Nominal size DN of the cylindrical silencer with pod (connection diameter), mm</translation>
        </message>
        <message>
            <source>Baulänge des Rohrschalldämpfers mit Kern, mm</source>
            <translation>Overall length of the cylindrical silencer with pod, mm</translation>
        </message>
        <message>
            <source>Freie Baulänge des Rohrschalldämpfers mit Kern außerhalb der Liste, mm</source>
            <translation>Custom length of the cylindrical silencer with pod outside the list, mm</translation>
        </message>
        <message>
            <source>Breite des variablen Kulissenschalldämpfers, mm</source>
            <translation>Width of the variable splitter silencer, mm</translation>
        </message>
        <message>
            <source>Höhe des variablen Kulissenschalldämpfers, mm</source>
            <translation>Height of the variable splitter silencer, mm</translation>
        </message>
        <message>
            <source>Baulänge des variablen Kulissenschalldämpfers, mm</source>
            <translation>Overall length of the variable splitter silencer, mm</translation>
        </message>
        <message>
            <source>Anzahl der Kulissen im variablen Kulissenschalldämpfer</source>
            <translation>Number of splitters in the variable splitter silencer</translation>
        </message>
        <message>
            <source>Kulissendicke 200 mm, Spaltweite 100 mm</source>
            <translation>Splitter thickness 200 mm, gap width 100 mm</translation>
        </message>
        <message>
            <source>Kulissendicke 240 mm, Spaltweite 75 mm</source>
            <translation>Splitter thickness 240 mm, gap width 75 mm</translation>
        </message>
        <message>
            <source>Kulissendicke 240 mm, Spaltweite 160 mm</source>
            <translation>Splitter thickness 240 mm, gap width 160 mm</translation>
        </message>
        <message>
            <source>Kulissendicke 240 mm, Spaltweite 260 mm</source>
            <translation>Splitter thickness 240 mm, gap width 260 mm</translation>
        </message>
        <message>
            <source>mm, Spaltweite</source>
            <translation>mm, gap width</translation>
        </message>
        <message>
            <source>Packungsdicke klein: 60 mm Absorber</source>
            <translation>Packing thickness small: 60 mm absorber</translation>
        </message>
        <message>
            <source>Packungsdicke Standard: 100 mm Absorber</source>
            <translation>Packing thickness standard: 100 mm absorber</translation>
        </message>
        <message>
            <source>Packungsdicke groß: 140 mm Absorber</source>
            <translation>Packing thickness large: 140 mm absorber</translation>
        </message>
        <message>
            <source>Packungsdicke klein:</source>
            <translation>Packing thickness small:</translation>
        </message>
        <message>
            <source>Packungsdicke Standard:</source>
            <translation>Packing thickness standard:</translation>
        </message>
        <message>
            <source>Packungsdicke groß:</source>
            <translation>Packing thickness large:</translation>
        </message>
        <message>
            <source>mm Absorber</source>
            <translation>mm absorber</translation>
        </message>
        <message>
            <source>Kulissendicke 100 mm</source>
            <translation>Splitter thickness 100 mm</translation>
        </message>
        <message>
            <source>Kulissendicke 200 mm</source>
            <translation>Splitter thickness 200 mm</translation>
        </message>
        <message>
            <source>Kulissendicke 240 mm</source>
            <translation>Splitter thickness 240 mm</translation>
        </message>
        <message>
            <source>Kulissendicke 300 mm</source>
            <translation>Splitter thickness 300 mm</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband</source>
            <translation>Insertion loss in the octave band</translation>
        </message>
        <message>
            <source>Eintrittsgeschwindigkeit: Volumenstrom durch die Anschlussfläche, m/s</source>
            <translation>Inlet velocity: volume flow through the connection area, m/s</translation>
        </message>
        <message>
            <source>Spaltgeschwindigkeit: Volumenstrom durch die freien Spalte zwischen den Kulissen, m/s</source>
            <translation>Gap velocity: volume flow through the free gaps between the splitters, m/s</translation>
        </message>
        <message>
            <source>Druckverlust bei einer Luftdichte von 1,2 kg/m³, Pa</source>
            <translation>Pressure loss at an air density of 1.2 kg/m³, Pa</translation>
        </message>
        <message>
            <source>Druckverlust bei einer Luftdichte von</source>
            <translation>Pressure loss at an air density of</translation>
        </message>
        <message>
            <source>A-bewerteter Schallleistungspegel des Strömungsrauschens, dB(A)</source>
            <translation>A-weighted sound power level of the flow noise, dB(A)</translation>
        </message>
        <message>
            <source>Typenbezeichnung des gewählten Schalldämpfers</source>
            <translation>Type designation of the chosen silencer</translation>
        </message>
        <message>
            <source>Masse in PVC, kg</source>
            <translation>Mass in PVC, kg</translation>
        </message>
        <message>
            <source>Masse in PPs, kg</source>
            <translation>Mass in PPs, kg</translation>
        </message>
        <message>
            <source>Listenpreis (intern), €</source>
            <translation>List price (internal), €</translation>
        </message>
        <message>
            <source>Montagepreis (intern), €</source>
            <translation>Installation price (internal), €</translation>
        </message>
        <message>
            <source>Außendurchmesser des Schalldämpfermantels, mm</source>
            <translation>Outer diameter of the silencer casing, mm</translation>
        </message>
        <message>
            <source>Anzahl der Kulissen im Kulissenschalldämpfer</source>
            <translation>Number of splitters in the splitter silencer</translation>
        </message>
        <message>
            <source>A-bewerteter Schallleistungspegel des Strömungsrauschens nach einem der Schätzverfahren, dB(A)</source>
            <translation>A-weighted sound power level of the flow noise by one of the estimation methods, dB(A)</translation>
        </message>
        <message>
            <source>Breite in der Maßzeichnung, mm</source>
            <translation>Width in the dimension drawing, mm</translation>
        </message>
        <message>
            <source>Höhe in der Maßzeichnung, mm</source>
            <translation>Height in the dimension drawing, mm</translation>
        </message>
        <message>
            <source>Baulänge in der Maßzeichnung, mm</source>
            <translation>Overall length in the dimension drawing, mm</translation>
        </message>
        <message>
            <source>Nennweite DN in der Maßzeichnung, mm</source>
            <translation>Nominal size DN in the dimension drawing, mm</translation>
        </message>
        <message>
            <source>Außendurchmesser in der Maßzeichnung, mm</source>
            <translation>Outer diameter in the dimension drawing, mm</translation>
        </message>
        <message>
            <source>Spaltweite zwischen den Kulissen, mm</source>
            <translation>Gap width between the splitters, mm</translation>
        </message>
        <message>
            <source>Vorschlag für Auswahl</source>
            <translation>Proposal for selection</translation>
        </message>
        <message>
            <source>Nr.</source>
            <translation>No.</translation>
        </message>
        <message>
            <source>Kul/Spalt</source>
            <translation>Spl/Gap</translation>
        </message>
        <message>
            <source>De-250</source>
            <translation>IL-250</translation>
        </message>
        <message>
            <source>PD</source>
            <translation>PT</translation>
        </message>
        <message>
            <source>Einzelpegel</source>
            <translation>Single levels</translation>
        </message>
        <message>
            <source>Summenpegel</source>
            <translation>Total level</translation>
        </message>
        <message>
            <source>&amp;Berechnung</source>
            <translation>&amp;Calculate</translation>
        </message>
        <message>
            <source>Ende (Alt &amp;X)</source>
            <translation>Exit (Alt &amp;X)</translation>
        </message>
        <message>
            <source>Pegeladdition:</source>
            <translation>Level addition:</translation>
        </message>
        <message>
            <source>Die Berechnung eines Summenpegels </source>
            <translation>The total level of </translation>
        </message>
        <message>
            <source>einzelner Schallquellen (Teilpegel) </source>
            <translation>individual sound sources (partial levels) </translation>
        </message>
        <message>
            <source>wird über die logarithmische Addition </source>
            <translation>is calculated by logarithmic </translation>
        </message>
        <message>
            <source>durchgeführt.</source>
            <translation>addition.</translation>
        </message>
        <message>
            <source>Sonderfälle:</source>
            <translation>Special cases:</translation>
        </message>
        <message>
            <source>2 gleiche Pegel ergeben eine </source>
            <translation>2 equal levels give an </translation>
        </message>
        <message>
            <source>Erhöhung um 3dB.</source>
            <translation>increase of 3 dB.</translation>
        </message>
        <message>
            <source>Ist eine Schallquelle um mehr als 10dB </source>
            <translation>If one sound source is more than 10 dB </translation>
        </message>
        <message>
            <source>leiser, so hat diese praktisch keinen </source>
            <translation>quieter, it has practically no </translation>
        </message>
        <message>
            <source>Einfluß.</source>
            <translation>influence.</translation>
        </message>
        <message>
            <source>Bruttopreis für eine einzelne Kulisse</source>
            <translation>Gross price of a single splitter</translation>
        </message>
        <message>
            <source>Kulissendicke d / mm</source>
            <translation>Splitter thickness d / mm</translation>
        </message>
        <message>
            <source>Kulissenhöhe H / mm</source>
            <translation>Splitter height H / mm</translation>
        </message>
        <message>
            <source>Kulissenlänge L / mm</source>
            <translation>Splitter length L / mm</translation>
        </message>
        <message>
            <source>&amp;Berechnen</source>
            <translation>&amp;Calculate</translation>
        </message>
        <message>
            <source>Ergebnis</source>
            <translation>Result</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung De der Schalldämpfer im Hauptfenster</source>
            <translation>Insertion loss of the silencers in the main window</translation>
        </message>
        <message>
            <source>Oktavband [Hz]</source>
            <translation>Octave band [Hz]</translation>
        </message>
        <message>
            <source>De [dB]</source>
            <translation>IL [dB]</translation>
        </message>
        <message>
            <source>(nicht berechnet)</source>
            <translation>(not calculated)</translation>
        </message>
        <message>
            <source>bei</source>
            <translation>at</translation>
        </message>
        <message>
            <source>Volumenstrom für die Auslegung; der des Hauptfensters bleibt, wie er ist</source>
            <translation>Volume flow for the selection; the main window's flow stays as it is</translation>
        </message>
        <message>
            <source>Geforderte Einfügungsdämpfung De [dB] (leer: keine Forderung)</source>
            <translation>Required insertion loss IL [dB] (empty: no requirement)</translation>
        </message>
        <message>
            <source>Geforderte Einfügungsdämpfung</source>
            <translation>Required insertion loss</translation>
        </message>
        <message>
            <source>Geforderte Einfügungsdämpfung bei</source>
            <translation>Required insertion loss at</translation>
        </message>
        <message>
            <source>Sicherheitszuschlag auf jede geforderte Einfügungsdämpfung</source>
            <translation>Safety margin added to every required insertion loss</translation>
        </message>
        <message>
            <source>Quelle und Ziel hinter dem Schalldämpfer</source>
            <translation>Source and target downstream of the silencer</translation>
        </message>
        <message>
            <source>Lw Quelle [dB]</source>
            <translation>Lw source [dB]</translation>
        </message>
        <message>
            <source>Schallleistungspegel der Quelle (Ventilator)</source>
            <translation>Sound power level of the source (fan)</translation>
        </message>
        <message>
            <source>Schallleistungspegel der Quelle (Ventilator) bei</source>
            <translation>Sound power level of the source (fan) at</translation>
        </message>
        <message>
            <source>Ziel</source>
            <translation>Target</translation>
        </message>
        <message>
            <source>keines</source>
            <translation>none</translation>
        </message>
        <message>
            <source>max. LWA hinter dem Schalldämpfer</source>
            <translation>max. LWA downstream of the silencer</translation>
        </message>
        <message>
            <source>max. Pegel je Oktave</source>
            <translation>max. level per octave</translation>
        </message>
        <message>
            <source>NR im Raum</source>
            <translation>NR in the room</translation>
        </message>
        <message>
            <source>Höchster A-Schallleistungspegel hinter dem Schalldämpfer</source>
            <translation>Highest A-weighted sound power level downstream of the silencer</translation>
        </message>
        <message>
            <source>Höchster Schallleistungspegel hinter dem Schalldämpfer</source>
            <translation>Highest sound power level downstream of the silencer</translation>
        </message>
        <message>
            <source>Höchster Schallleistungspegel hinter dem Schalldämpfer bei</source>
            <translation>Highest sound power level downstream of the silencer at</translation>
        </message>
        <message>
            <source>Höchste NR-Kurve am Ort des Hörers</source>
            <translation>Highest NR curve at the listener's position</translation>
        </message>
        <message>
            <source>Abstand r [m]</source>
            <translation>Distance r [m]</translation>
        </message>
        <message>
            <source>Abstand des Hörers vom Auslass</source>
            <translation>Distance of the listener from the outlet</translation>
        </message>
        <message>
            <source>Richtungsfaktor des Auslasses</source>
            <translation>Directivity factor of the outlet</translation>
        </message>
        <message>
            <source>Raumkonstante</source>
            <translation>Room constant</translation>
        </message>
        <message>
            <source>Grenzen (leer: keine)</source>
            <translation>Limits (empty: none)</translation>
        </message>
        <message>
            <source>max. Druckverlust [Pa]</source>
            <translation>max. pressure loss [Pa]</translation>
        </message>
        <message>
            <source>max. Eintrittsgeschwindigkeit [m/s]</source>
            <translation>max. inlet velocity [m/s]</translation>
        </message>
        <message>
            <source>max. Spaltgeschwindigkeit [m/s]</source>
            <translation>max. gap velocity [m/s]</translation>
        </message>
        <message>
            <source>max. Breite [mm]</source>
            <translation>max. width [mm]</translation>
        </message>
        <message>
            <source>max. Höhe [mm]</source>
            <translation>max. height [mm]</translation>
        </message>
        <message>
            <source>max. Außendurchmesser [mm]</source>
            <translation>max. outer diameter [mm]</translation>
        </message>
        <message>
            <source>max. Länge [mm]</source>
            <translation>max. length [mm]</translation>
        </message>
        <message>
            <source>Bauarten</source>
            <translation>Types</translation>
        </message>
        <message>
            <source>Wirkungsgrad</source>
            <translation>Efficiency</translation>
        </message>
        <message>
            <source>Betriebsstunden</source>
            <translation>Operating hours</translation>
        </message>
        <message>
            <source>Strompreis</source>
            <translation>Electricity price</translation>
        </message>
        <message>
            <source>Übernehmen</source>
            <translation>Apply</translation>
        </message>
        <message>
            <source>Die Größen des gewählten Kandidaten in das Hauptfenster übernehmen</source>
            <translation>Apply the sizes of the chosen candidate to the main window</translation>
        </message>
        <message>
            <source>Den gewählten Kandidaten mit Volumenstrom und Anforderung dem Projekt als Position hinzufügen</source>
            <translation>Add the chosen candidate with its volume flow and requirement to the project as a position</translation>
        </message>
        <message>
            <source>Pegel, De [dB]</source>
            <translation>Level, IL [dB]</translation>
        </message>
        <message>
            <source>Lw Quelle</source>
            <translation>Lw source</translation>
        </message>
        <message>
            <source>De Einfügungsdämpfung</source>
            <translation>IL insertion loss</translation>
        </message>
        <message>
            <source>De gefordert (mit Reserve)</source>
            <translation>IL required (with reserve)</translation>
        </message>
        <message>
            <source>Lw hinter dem Schalldämpfer</source>
            <translation>Lw downstream of the silencer</translation>
        </message>
        <message>
            <source>Lw zulässig je Oktave</source>
            <translation>Lw permissible per octave</translation>
        </message>
        <message>
            <source>Lw zulässig für die NR-Kurve im Raum</source>
            <translation>Lw permissible for the NR curve in the room</translation>
        </message>
        <message>
            <source>Eigengeräusch (geschätzt)</source>
            <translation>Self-noise (estimated)</translation>
        </message>
        <message>
            <source>%1 von %2 Kandidaten erfüllen die Anforderung</source>
            <translation>%1 of %2 candidates meet the requirement</translation>
        </message>
        <message>
            <source>von</source>
            <translation>of</translation>
        </message>
        <message>
            <source>Kandidaten erfüllen die Anforderung</source>
            <translation>candidates meet the requirement</translation>
        </message>
        <message>
            <source>Kandidaten erfüllen die Anforderung (</source>
            <translation>candidates meet the requirement (</translation>
        </message>
        <message>
            <source>(%1 nicht berechenbar)</source>
            <translation>(%1 not computable)</translation>
        </message>
        <message>
            <source>nicht berechenbar)</source>
            <translation>not computable)</translation>
        </message>
        <message>
            <source>Energiekosten mit angenommenem Wirkungsgrad, Betriebsstunden und Strompreis (anpassbar)</source>
            <translation>Energy costs with assumed efficiency, operating hours and electricity price (adjustable)</translation>
        </message>
        <message>
            <source>Energiekosten mit angenommenem Wirkungsgrad, Betriebsstunden und Strompreis (anpassbar): Wirkungsgrad</source>
            <translation>Energy costs with assumed efficiency, operating hours and electricity price (adjustable): efficiency</translation>
        </message>
        <message>
            <source>Einen Kandidaten in der Tabelle wählen: sein Spektrum erscheint hier.</source>
            <translation>Choose a candidate in the table: its spectrum appears here.</translation>
        </message>
        <message>
            <source>Eigengeräusch im Oktavspektrum geschätzt aus</source>
            <translation>Self-noise octave spectrum estimated from</translation>
        </message>
        <message>
            <source>Eigengeräusch im Oktavspektrum geschätzt</source>
            <translation>Self-noise octave spectrum estimated</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer: ohne Eigengeräusch (kein Wert für diese Bauart)</source>
            <translation>Cylindrical silencer: without self-noise (no value for this type)</translation>
        </message>
        <message>
            <source>LWA hinter dem Schalldämpfer</source>
            <translation>LWA downstream of the silencer</translation>
        </message>
        <message>
            <source>zulässig</source>
            <translation>permissible</translation>
        </message>
        <message>
            <source>Lw zulässig für NR</source>
            <translation>Lw permissible for NR</translation>
        </message>
        <message>
            <source>im Raum</source>
            <translation>in the room</translation>
        </message>
        <message>
            <source>(zulässig</source>
            <translation>(permissible</translation>
        </message>
        <message>
            <source>geschätzt</source>
            <translation>estimated</translation>
        </message>
        <message>
            <source>ohne Eigengeräusch (kein Wert für diese Bauart)</source>
            <translation>without self-noise (no value for this type)</translation>
        </message>
        <message>
            <source>Eigengeräusch weniger als 10 dB unter dem gedämpften Ventilatorgeräusch</source>
            <translation>Self-noise less than 10 dB below the attenuated fan noise</translation>
        </message>
        <message>
            <source>Eigengeräusch weniger als</source>
            <translation>Self-noise less than</translation>
        </message>
        <message>
            <source>dB unter dem gedämpften Ventilatorgeräusch</source>
            <translation>dB below the attenuated fan noise</translation>
        </message>
        <message>
            <source>dB unter dem gedämpften Ventilatorgeräusch:</source>
            <translation>dB below the attenuated fan noise:</translation>
        </message>
        <message>
            <source>dB unter dem gedämpften Ventilatorgeräusch (Eigengeräusch geschätzt)</source>
            <translation>dB below the attenuated fan noise (self-noise estimated)</translation>
        </message>
        <message>
            <source>● / fett: Pareto-optimal (kein anderer Kandidat ist zugleich kürzer, verlustärmer und kleiner) · orange: Eigengeräusch weniger als 10 dB unter dem gedämpften Ventilatorgeräusch (Eigengeräusch geschätzt) · Rohrschalldämpfer: ohne Eigengeräusch (kein Wert für diese Bauart)</source>
            <translation>● / bold: Pareto-optimal (no other candidate is shorter, lower in pressure loss and smaller at once) · orange: self-noise less than 10 dB below the attenuated fan noise (self-noise estimated) · cylindrical silencer: without self-noise (no value for this type)</translation>
        </message>
        <message>
            <source>● / fett: Pareto-optimal (kein anderer Kandidat ist zugleich kürzer, verlustärmer und kleiner) · orange: Eigengeräusch weniger als</source>
            <translation>● / bold: Pareto-optimal (no other candidate is shorter, lower in pressure loss and smaller at once) · orange: self-noise less than</translation>
        </message>
        <message>
            <source>dB unter dem gedämpften Ventilatorgeräusch (Eigengeräusch geschätzt) · Rohrschalldämpfer: ohne Eigengeräusch (kein Wert für diese Bauart)</source>
            <translation>dB below the attenuated fan noise (self-noise estimated) · cylindrical silencer: without self-noise (no value for this type)</translation>
        </message>
        <message>
            <source>Pareto-optimal: kein anderer Kandidat ist zugleich kürzer, verlustärmer und kleiner im Querschnitt</source>
            <translation>Pareto-optimal: no other candidate is shorter, lower in pressure loss and smaller in cross-section at once</translation>
        </message>
        <message>
            <source>B x H / Da [mm]</source>
            <translation>W x H / OD [mm]</translation>
        </message>
        <message>
            <source>cSpalt [m/s]</source>
            <translation>cGap [m/s]</translation>
        </message>
        <message>
            <source>LwA Eigen [dB(A)]</source>
            <translation>LwA self [dB(A)]</translation>
        </message>
        <message>
            <source>De</source>
            <translation>IL</translation>
        </message>
        <message>
            <source>Überschuss [dB]</source>
            <translation>Margin [dB]</translation>
        </message>
        <message>
            <source>LWA hinter SD [dB(A)]</source>
            <translation>LWA downstream [dB(A)]</translation>
        </message>
        <message>
            <source>Energie [kWh/a]</source>
            <translation>Energy [kWh/a]</translation>
        </message>
        <message>
            <source>Energie [€/a]</source>
            <translation>Energy [€/a]</translation>
        </message>
        <message>
            <source>Masse PVC [kg]</source>
            <translation>Mass PVC [kg]</translation>
        </message>
        <message>
            <source>Masse PPs [kg]</source>
            <translation>Mass PPs [kg]</translation>
        </message>
        <message>
            <source>BP-PVC,PPs [€]</source>
            <translation>GP PVC, PPs [€]</translation>
        </message>
        <message>
            <source>mit Rahmen [€]</source>
            <translation>with flange [€]</translation>
        </message>
        <message>
            <source>BP-PPsX [€]</source>
            <translation>GP PPsX [€]</translation>
        </message>
        <message>
            <source>PPsX mit Rahmen [€]</source>
            <translation>PPsX with flange [€]</translation>
        </message>
        <message>
            <source>Montage [€]</source>
            <translation>Installation [€]</translation>
        </message>
        <message>
            <source>Außenmaß; sortiert nach dem Querschnitt</source>
            <translation>Outer size; sorted by cross-section</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung bei</source>
            <translation>Insertion loss at</translation>
        </message>
        <message>
            <source>Kleinster Überschuss über die Anforderungen (ungünstigstes Oktavband, Reserve eingerechnet)</source>
            <translation>Smallest margin over the requirements (least favourable octave band, reserve included)</translation>
        </message>
        <message>
            <source>Eigengeräusch des Schalldämpfers (A-bewertet)</source>
            <translation>Self-noise of the silencer (A-weighted)</translation>
        </message>
        <message>
            <source>A-bewerteter Schallleistungspegel hinter dem Schalldämpfer; Eigengeräusch im Oktavspektrum geschätzt</source>
            <translation>A-weighted sound power level downstream of the silencer; self-noise octave spectrum estimated</translation>
        </message>
        <message>
            <source>Der Volumenstrom muss größer als 0 m³/h sein.</source>
            <translation>The volume flow must be greater than 0 m³/h.</translation>
        </message>
        <message>
            <source>Der Volumenstrom muss größer als</source>
            <translation>The volume flow must be greater than</translation>
        </message>
        <message>
            <source>m³/h sein.</source>
            <translation>m³/h.</translation>
        </message>
        <message>
            <source>Die geforderte Einfügungsdämpfung bei</source>
            <translation>The required insertion loss at</translation>
        </message>
        <message>
            <source>Hz darf nicht negativ sein.</source>
            <translation>Hz must not be negative.</translation>
        </message>
        <message>
            <source>kHz darf nicht negativ sein.</source>
            <translation>kHz must not be negative.</translation>
        </message>
        <message>
            <source>Die Reserve darf nicht negativ sein.</source>
            <translation>The reserve must not be negative.</translation>
        </message>
        <message>
            <source>Der Schallleistungspegel der Quelle bei</source>
            <translation>The sound power level of the source at</translation>
        </message>
        <message>
            <source>Hz ist keine Zahl.</source>
            <translation>Hz is not a number.</translation>
        </message>
        <message>
            <source>kHz ist keine Zahl.</source>
            <translation>kHz is not a number.</translation>
        </message>
        <message>
            <source>Der zulässige A-Schallleistungspegel ist keine Zahl.</source>
            <translation>The permissible A-weighted sound power level is not a number.</translation>
        </message>
        <message>
            <source>Der zulässige Pegel bei</source>
            <translation>The permissible level at</translation>
        </message>
        <message>
            <source>Die zulässige NR-Kurve darf nicht negativ sein.</source>
            <translation>The permissible NR curve must not be negative.</translation>
        </message>
        <message>
            <source>Der Abstand im Raum muss größer als 0 m sein.</source>
            <translation>The distance in the room must be greater than 0 m.</translation>
        </message>
        <message>
            <source>Der Abstand im Raum muss größer als</source>
            <translation>The distance in the room must be greater than</translation>
        </message>
        <message>
            <source>m sein.</source>
            <translation>m.</translation>
        </message>
        <message>
            <source>Der Richtungsfaktor Q muss größer als 0 sein.</source>
            <translation>The directivity factor Q must be greater than 0.</translation>
        </message>
        <message>
            <source>Der Richtungsfaktor Q muss größer als</source>
            <translation>The directivity factor Q must be greater than</translation>
        </message>
        <message>
            <source>sein.</source>
            <translation>.</translation>
        </message>
        <message>
            <source>Die Raumkonstante R muss größer als 0 m² sein.</source>
            <translation>The room constant R must be greater than 0 m².</translation>
        </message>
        <message>
            <source>Die Raumkonstante R muss größer als</source>
            <translation>The room constant R must be greater than</translation>
        </message>
        <message>
            <source>m² sein.</source>
            <translation>m².</translation>
        </message>
        <message>
            <source>Für eine NR-Anforderung fehlen die Angaben zum Raum (Abstand, Q, R).</source>
            <translation>An NR requirement needs the room data (distance, Q, R).</translation>
        </message>
        <message>
            <source>Für einen Zielwert hinter dem Schalldämpfer fehlt der Schallleistungspegel der Quelle.</source>
            <translation>A target downstream of the silencer needs the sound power level of the source.</translation>
        </message>
        <message>
            <source>Eine Grenze (Druckverlust, Geschwindigkeit oder Abmessung) muss größer als 0 sein.</source>
            <translation>A limit (pressure loss, velocity or dimension) must be greater than 0.</translation>
        </message>
        <message>
            <source>Eine Grenze (Druckverlust, Geschwindigkeit oder Abmessung) muss größer als</source>
            <translation>A limit (pressure loss, velocity or dimension) must be greater than</translation>
        </message>
        <message>
            <source>Der Wirkungsgrad muss größer als 0 und höchstens 1 sein.</source>
            <translation>The efficiency must be greater than 0 and at most 1.</translation>
        </message>
        <message>
            <source>Der Wirkungsgrad muss größer als</source>
            <translation>The efficiency must be greater than</translation>
        </message>
        <message>
            <source>und höchstens</source>
            <translation>and at most</translation>
        </message>
        <message>
            <source>Die Betriebsstunden müssen zwischen 0 und 8760 h/a liegen.</source>
            <translation>The operating hours must be between 0 and 8760 h/a.</translation>
        </message>
        <message>
            <source>Die Betriebsstunden müssen zwischen</source>
            <translation>The operating hours must be between</translation>
        </message>
        <message>
            <source>und</source>
            <translation>and</translation>
        </message>
        <message>
            <source>h/a liegen.</source>
            <translation>h/a.</translation>
        </message>
        <message>
            <source>Der Strompreis darf nicht negativ sein.</source>
            <translation>The electricity price must not be negative.</translation>
        </message>
        <message>
            <source>Ungültige Eingabe.</source>
            <translation>Invalid input.</translation>
        </message>
        <message>
            <source>mm gibt es für DMQ nicht</source>
            <translation>mm does not exist for DMQ</translation>
        </message>
        <message>
            <source>mm gibt es für DMQ-K nicht</source>
            <translation>mm does not exist for DMQ-K</translation>
        </message>
        <message>
            <source>Internetzugang klappt nicht ??!!</source>
            <translation>Internet access is not working ??!!</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Eingabe Volumenstrom</source>
            <translation>is not printed: the input volume flow</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Berechnung mit Volumenstrom</source>
            <translation>is not printed: the calculation with volume flow</translation>
        </message>
        <message>
            <source>, Volumenstrom</source>
            <translation>, volume flow</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Eingabe Höhe</source>
            <translation>is not printed: the input height</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Berechnung mit Höhe</source>
            <translation>is not printed: the calculation with height</translation>
        </message>
        <message>
            <source>, Höhe</source>
            <translation>, height</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Eingabe Länge</source>
            <translation>is not printed: the input length</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Berechnung mit Länge</source>
            <translation>is not printed: the calculation with length</translation>
        </message>
        <message>
            <source>, Länge</source>
            <translation>, length</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Eingabe Breite</source>
            <translation>is not printed: the input width</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Berechnung mit Breite</source>
            <translation>is not printed: the calculation with width</translation>
        </message>
        <message>
            <source>, Breite</source>
            <translation>, width</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Eingabe Kulisse(n)</source>
            <translation>is not printed: the input splitter(s)</translation>
        </message>
        <message>
            <source>wird nicht gedruckt: Die Berechnung mit Kulisse(n)</source>
            <translation>is not printed: the calculation with splitter(s)</translation>
        </message>
        <message>
            <source>, Kulisse(n)</source>
            <translation>, splitter(s)</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Gleitkommadivision durch Null). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>could not be calculated (Floating-point division by zero). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Gleitkommadivision durch Null). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>failed (Floating-point division by zero). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Ungültige Gleitkommaoperation). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>could not be calculated (Invalid floating-point operation). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Ungültige Gleitkommaoperation). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>failed (Invalid floating-point operation). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Gleitkommaüberlauf). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>could not be calculated (Floating-point overflow). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Gleitkommaüberlauf). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>failed (Floating-point overflow). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Der Volumenstrom darf nicht negativ sein.). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>could not be calculated (The volume flow must not be negative.). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Der Volumenstrom darf nicht negativ sein.). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>failed (The volume flow must not be negative.). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist kein gültiger Gleitkommawert). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>is not a valid floating-point value). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>ist kein gültiger Integerwert). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>is not a valid integer value). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>)). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>)). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>mm sein.). Die angezeigten Ergebnisse gehören noch zu früheren Eingaben.</source>
            <translation>mm.). The results shown still belong to earlier inputs.</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Die Breite muss größer als</source>
            <translation>could not be calculated (the width must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Die Breite muss größer als</source>
            <translation>failed (the width must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Die Höhe muss größer als</source>
            <translation>could not be calculated (the height must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Die Höhe muss größer als</source>
            <translation>failed (the height must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Die Länge muss größer als</source>
            <translation>could not be calculated (the length must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Die Länge muss größer als</source>
            <translation>failed (the length must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Der Nenndurchmesser muss größer als</source>
            <translation>could not be calculated (the nominal diameter must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Der Nenndurchmesser muss größer als</source>
            <translation>failed (the nominal diameter must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Die Kulissendicke muss größer als</source>
            <translation>could not be calculated (the splitter thickness must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Die Kulissendicke muss größer als</source>
            <translation>failed (the splitter thickness must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Die Kulissenhöhe muss größer als</source>
            <translation>could not be calculated (the splitter height must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Die Kulissenhöhe muss größer als</source>
            <translation>failed (the splitter height must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Die Kulissenlänge muss größer als</source>
            <translation>could not be calculated (the splitter length must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Die Kulissenlänge muss größer als</source>
            <translation>failed (the splitter length must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Das Maß muss größer als</source>
            <translation>could not be calculated (the dimension must be greater than</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Das Maß muss größer als</source>
            <translation>failed (the dimension must be greater than</translation>
        </message>
        <message>
            <source>konnte nicht berechnet werden (Listenindex überschreitet das Maximum (</source>
            <translation>could not be calculated (list index exceeds the maximum (</translation>
        </message>
        <message>
            <source>ist fehlgeschlagen (Listenindex überschreitet das Maximum (</source>
            <translation>failed (list index exceeds the maximum (</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: die Breite</source>
            <translation>cannot be loaded into the inputs: the width</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: der Nenndurchmesser</source>
            <translation>cannot be loaded into the inputs: the nominal diameter</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: die Kulissendicke</source>
            <translation>cannot be loaded into the inputs: the splitter thickness</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: der Schlüssel</source>
            <translation>cannot be loaded into the inputs: the key</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: Die Variante</source>
            <translation>cannot be loaded into the inputs: the variant</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: Die Packung</source>
            <translation>cannot be loaded into the inputs: the packing</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: die Bauart</source>
            <translation>cannot be loaded into the inputs: the type</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: der Schalldämpfer ist kein Objekt.</source>
            <translation>cannot be loaded into the inputs: the silencer is not an object.</translation>
        </message>
        <message>
            <source>kann nicht in die Eingaben geladen werden: the variable splitter silencer has no catalogue sizes.</source>
            <translation>cannot be loaded into the inputs: the variable splitter silencer has no catalogue sizes.</translation>
        </message>
        <message>
            <source>fehlt.</source>
            <translation>is missing.</translation>
        </message>
        <message>
            <source>nicht.</source>
            <translation>does not exist.</translation>
        </message>
        <message>
            <source>mm gibt es für DMQ nicht.</source>
            <translation>mm does not exist for DMQ.</translation>
        </message>
        <message>
            <source>mm gibt es für DMQ-K nicht.</source>
            <translation>mm does not exist for DMQ-K.</translation>
        </message>
        <message>
            <source>mm gibt es nicht.</source>
            <translation>mm does not exist.</translation>
        </message>
        <message>
            <source>ist keine Zahl.</source>
            <translation>is not a number.</translation>
        </message>
        <message>
            <source>hat kein Eingabefeld im Fenster.</source>
            <translation>has no input field in the window.</translation>
        </message>
        <message>
            <source>Rückgängig: Position löschen</source>
            <translation>Undo: Delete position</translation>
        </message>
        <message>
            <source>Wiederholen: Position löschen</source>
            <translation>Redo: Delete position</translation>
        </message>
        <message>
            <source>Rückgängig: Position verschieben</source>
            <translation>Undo: Move position</translation>
        </message>
        <message>
            <source>Wiederholen: Position verschieben</source>
            <translation>Redo: Move position</translation>
        </message>
        <message>
            <source>Rückgängig: Position aus den Eingaben ändern</source>
            <translation>Undo: Change position from the inputs</translation>
        </message>
        <message>
            <source>Wiederholen: Position aus den Eingaben ändern</source>
            <translation>Redo: Change position from the inputs</translation>
        </message>
        <message>
            <source>Rückgängig: Projektangaben ändern</source>
            <translation>Undo: Change project details</translation>
        </message>
        <message>
            <source>Wiederholen: Projektangaben ändern</source>
            <translation>Redo: Change project details</translation>
        </message>
        <message>
            <source>Rückgängig: Positionsnummer ändern</source>
            <translation>Undo: Change position number</translation>
        </message>
        <message>
            <source>Wiederholen: Positionsnummer ändern</source>
            <translation>Redo: Change position number</translation>
        </message>
        <message>
            <source>Rückgängig: Bezeichnung ändern</source>
            <translation>Undo: Change designation</translation>
        </message>
        <message>
            <source>Wiederholen: Bezeichnung ändern</source>
            <translation>Redo: Change designation</translation>
        </message>
        <message>
            <source>Rückgängig: Stückzahl ändern</source>
            <translation>Undo: Change quantity</translation>
        </message>
        <message>
            <source>Wiederholen: Stückzahl ändern</source>
            <translation>Redo: Change quantity</translation>
        </message>
        <message>
            <source>Rückgängig: Position hinzufügen</source>
            <translation>Undo: Add position</translation>
        </message>
        <message>
            <source>Wiederholen: Position hinzufügen</source>
            <translation>Redo: Add position</translation>
        </message>
        <message>
            <source>Rückgängig: Position duplizieren</source>
            <translation>Undo: Duplicate position</translation>
        </message>
        <message>
            <source>Wiederholen: Position duplizieren</source>
            <translation>Redo: Duplicate position</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer (nicht berechnet)</source>
            <translation>Splitter silencer (not calculated)</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer variabel (nicht berechnet)</source>
            <translation>Variable splitter silencer (not calculated)</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer (nicht berechnet)</source>
            <translation>Cylindrical silencer (not calculated)</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer mit Kern (nicht berechnet)</source>
            <translation>Cylindrical silencer with pod (not calculated)</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer: BLX</source>
            <translation>Splitter silencer: BLX</translation>
        </message>
        <message>
            <source>Kulissenschalldämpfer variabel: BLX</source>
            <translation>Variable splitter silencer: BLX</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer: DMQ/</source>
            <translation>Cylindrical silencer: DMQ/</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer: DMQ -</source>
            <translation>Cylindrical silencer: DMQ -</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer mit Kern: DMQ-K -</source>
            <translation>Cylindrical silencer with pod: DMQ-K -</translation>
        </message>
        <message>
            <source>keine reguläre Datei</source>
            <translation>not a regular file</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: keine reguläre Datei.</source>
            <translation>cannot be read: not a regular file.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: keine reguläre Datei</source>
            <translation>cannot be written: not a regular file</translation>
        </message>
        <message>
            <source>Kein Speicherplatz mehr auf dem Gerät</source>
            <translation>No space left on the device</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Kein Speicherplatz mehr auf dem Gerät.</source>
            <translation>cannot be read: no space left on the device.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät</source>
            <translation>cannot be written: no space left on the device</translation>
        </message>
        <message>
            <source>Das Speicherplatzkontingent (Quota) ist erschöpft</source>
            <translation>The disk quota is exhausted</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Das Speicherplatzkontingent (Quota) ist erschöpft.</source>
            <translation>cannot be read: the disk quota is exhausted.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Das Speicherplatzkontingent (Quota) ist erschöpft</source>
            <translation>cannot be written: the disk quota is exhausted</translation>
        </message>
        <message>
            <source>Keine Berechtigung</source>
            <translation>Permission denied</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Keine Berechtigung.</source>
            <translation>cannot be read: permission denied.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Keine Berechtigung</source>
            <translation>cannot be written: permission denied</translation>
        </message>
        <message>
            <source>Der Vorgang ist nicht erlaubt</source>
            <translation>The operation is not permitted</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Der Vorgang ist nicht erlaubt.</source>
            <translation>cannot be read: the operation is not permitted.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Der Vorgang ist nicht erlaubt</source>
            <translation>cannot be written: the operation is not permitted</translation>
        </message>
        <message>
            <source>Das Dateisystem ist nur lesbar</source>
            <translation>The file system is read-only</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Das Dateisystem ist nur lesbar.</source>
            <translation>cannot be read: the file system is read-only.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Das Dateisystem ist nur lesbar</source>
            <translation>cannot be written: the file system is read-only</translation>
        </message>
        <message>
            <source>Das Ziel ist ein Verzeichnis</source>
            <translation>The target is a directory</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Das Ziel ist ein Verzeichnis.</source>
            <translation>cannot be read: the target is a directory.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Das Ziel ist ein Verzeichnis</source>
            <translation>cannot be written: the target is a directory</translation>
        </message>
        <message>
            <source>Die Datei oder das Verzeichnis gibt es nicht</source>
            <translation>The file or directory does not exist</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Die Datei oder das Verzeichnis gibt es nicht.</source>
            <translation>cannot be read: the file or directory does not exist.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Die Datei oder das Verzeichnis gibt es nicht</source>
            <translation>cannot be written: the file or directory does not exist</translation>
        </message>
        <message>
            <source>Ein Teil des Pfades ist kein Verzeichnis</source>
            <translation>Part of the path is not a directory</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Ein Teil des Pfades ist kein Verzeichnis.</source>
            <translation>cannot be read: part of the path is not a directory.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Ein Teil des Pfades ist kein Verzeichnis</source>
            <translation>cannot be written: part of the path is not a directory</translation>
        </message>
        <message>
            <source>Ein-/Ausgabefehler</source>
            <translation>Input/output error</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Ein-/Ausgabefehler.</source>
            <translation>cannot be read: input/output error.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Ein-/Ausgabefehler</source>
            <translation>cannot be written: input/output error</translation>
        </message>
        <message>
            <source>Zu viele Ebenen symbolischer Links</source>
            <translation>Too many levels of symbolic links</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Zu viele Ebenen symbolischer Links.</source>
            <translation>cannot be read: too many levels of symbolic links.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Zu viele Ebenen symbolischer Links</source>
            <translation>cannot be written: too many levels of symbolic links</translation>
        </message>
        <message>
            <source>Der Dateiname ist zu lang</source>
            <translation>The file name is too long</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Der Dateiname ist zu lang.</source>
            <translation>cannot be read: the file name is too long.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Der Dateiname ist zu lang</source>
            <translation>cannot be written: the file name is too long</translation>
        </message>
        <message>
            <source>Die Datei ist zu groß</source>
            <translation>The file is too large</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Die Datei ist zu groß.</source>
            <translation>cannot be read: the file is too large.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Die Datei ist zu groß</source>
            <translation>cannot be written: the file is too large</translation>
        </message>
        <message>
            <source>Zu viele offene Dateien in diesem Programm</source>
            <translation>Too many open files in this program</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Zu viele offene Dateien in diesem Programm.</source>
            <translation>cannot be read: too many open files in this program.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Zu viele offene Dateien in diesem Programm</source>
            <translation>cannot be written: too many open files in this program</translation>
        </message>
        <message>
            <source>Zu viele offene Dateien im System</source>
            <translation>Too many open files in the system</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Zu viele offene Dateien im System.</source>
            <translation>cannot be read: too many open files in the system.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Zu viele offene Dateien im System</source>
            <translation>cannot be written: too many open files in the system</translation>
        </message>
        <message>
            <source>Nicht genügend Hauptspeicher</source>
            <translation>Not enough memory</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Nicht genügend Hauptspeicher.</source>
            <translation>cannot be read: not enough memory.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Nicht genügend Hauptspeicher</source>
            <translation>cannot be written: not enough memory</translation>
        </message>
        <message>
            <source>Das Gerät oder die Ressource ist belegt</source>
            <translation>The device or resource is busy</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Das Gerät oder die Ressource ist belegt.</source>
            <translation>cannot be read: the device or resource is busy.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Das Gerät oder die Ressource ist belegt</source>
            <translation>cannot be written: the device or resource is busy</translation>
        </message>
        <message>
            <source>Die Datei gibt es bereits</source>
            <translation>The file already exists</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Die Datei gibt es bereits.</source>
            <translation>cannot be read: the file already exists.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Die Datei gibt es bereits</source>
            <translation>cannot be written: the file already exists</translation>
        </message>
        <message>
            <source>Die Ressource ist vorübergehend nicht verfügbar</source>
            <translation>The resource is temporarily unavailable</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Die Ressource ist vorübergehend nicht verfügbar.</source>
            <translation>cannot be read: the resource is temporarily unavailable.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Die Ressource ist vorübergehend nicht verfügbar</source>
            <translation>cannot be written: the resource is temporarily unavailable</translation>
        </message>
        <message>
            <source>Ungültiges Argument</source>
            <translation>Invalid argument</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: Ungültiges Argument.</source>
            <translation>cannot be read: invalid argument.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: Ungültiges Argument</source>
            <translation>cannot be written: invalid argument</translation>
        </message>
        <message>
            <source>kann nicht gelesen werden: sie ist keine gewöhnliche Datei.</source>
            <translation>cannot be read: it is not a regular file.</translation>
        </message>
        <message>
            <source>kann nicht geschrieben werden: sie ist keine gewöhnliche Datei</source>
            <translation>cannot be written: it is not a regular file</translation>
        </message>
        <message>
            <source>Sollen alle gespeicherten Einstellungen (Sprache, Druckauswahl, Energieannahmen der Auslegung, Fenstergröße und -position, zuletzt geöffnete Projekte und Dateiordner) auf die Vorgaben zurückgesetzt werden?</source>
            <translation>Reset all saved settings (language, print options, energy assumptions of the selection, window size and position, recently opened projects and file folders) to their defaults?</translation>
        </message>
        <message>
            <source>Rückgängig: %1</source>
            <translation>Undo: %1</translation>
        </message>
        <message>
            <source>Wiederholen: %1</source>
            <translation>Redo: %1</translation>
        </message>
        <message>
            <source>Die ungesicherten Änderungen konnten nicht zur Wiederherstellung gesichert werden:
%1

Bitte das Projekt speichern.</source>
            <translation>The unsaved changes could not be backed up for recovery:
%1

Please save the project.</translation>
        </message>
        <message>
            <source>Die Wiederherstellungsdatei kann nicht gelesen werden und wurde als „%1“ aufbewahrt.

%2</source>
            <translation>The recovery file cannot be read and has been kept as “%1”.

%2</translation>
        </message>
        <message>
            <source>nicht berechnet</source>
            <translation>not calculated</translation>
        </message>
        <message>
            <source>es werden hier unterschiedliche berechnungen für das </source>
            <translation>different calculations of the </translation>
        </message>
        <message>
            <source>eigengeräusch miteinander verglichen.</source>
            <translation>self-noise are compared here.</translation>
        </message>
        <message>
            <source>Die offiziellen werte sind eine manipulation der formel 2.</source>
            <translation>The official values are an adjustment of formula 2.</translation>
        </message>
        <message>
            <source>Siehe hierzu auch "eigengeräusch.xls" .</source>
            <translation>See also "eigengeräusch.xls".</translation>
        </message>
        <message>
            <source>Es bedeuten:</source>
            <translation>Meaning:</translation>
        </message>
        <message>
            <source>1  Messungen, die durch polynome angeglichen wurden </source>
            <translation>1  measurements fitted by polynomials </translation>
        </message>
        <message>
            <source>(Angleichungen aus dem früheren Rechenprogramm für "BLX240")</source>
            <translation>(fits from the earlier calculation program for "BLX240")</translation>
        </message>
        <message>
            <source>2  Formel in VDI 2081 alte ausgabe</source>
            <translation>2  formula in VDI 2081, old edition</translation>
        </message>
        <message>
            <source>3  Formel in VDI 2081 neue ausgabe</source>
            <translation>3  formula in VDI 2081, new edition</translation>
        </message>
        <message>
            <source>4  Formel aus dem Lehrbuch der technischen Akustik, alte Ausgabe, Seite 471</source>
            <translation>4  formula from the textbook of technical acoustics, old edition, page 471</translation>
        </message>
        <message>
            <source>silencer: --language erwartet "de" oder "en".
</source>
            <translation>silencer: --language expects "de" or "en".
</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 63 Hz, dB</source>
            <translation>Insertion loss in the 63 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 125 Hz, dB</source>
            <translation>Insertion loss in the 125 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 250 Hz, dB</source>
            <translation>Insertion loss in the 250 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 500 Hz, dB</source>
            <translation>Insertion loss in the 500 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 1000 Hz, dB</source>
            <translation>Insertion loss in the 1000 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 2000 Hz, dB</source>
            <translation>Insertion loss in the 2000 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 4000 Hz, dB</source>
            <translation>Insertion loss in the 4000 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung im Oktavband 8000 Hz, dB</source>
            <translation>Insertion loss in the 8000 Hz octave band, dB</translation>
        </message>
        <message>
            <source>Unbenannt[*] – Schalldämpfer aus Kunststoff</source>
            <translation>Untitled[*] – Plastic Silencers</translation>
        </message>
        <message>
            <source>Sp&amp;rache</source>
            <translation>&amp;Language</translation>
        </message>
        <message>
            <source>A-bewerteter Schallleistungspegel hinter dem Schalldämpfer; Eigengeräusch im Oktavspektrum</source>
            <translation>A-weighted sound power level downstream of the silencer; self-noise octave spectrum</translation>
        </message>
        <message>
            <source>Eigengeräusch im Oktavspektrum</source>
            <translation>Self-noise octave spectrum</translation>
        </message>
        <message>
            <source>Rohrschalldämpfer:</source>
            <translation>Cylindrical silencer:</translation>
        </message>
        <message>
            <source>(Eigengeräusch</source>
            <translation>(self-noise</translation>
        </message>
        <message>
            <source>Eigengeräusch (</source>
            <translation>Self-noise (</translation>
        </message>
        <message>
            <source>) · Rohrschalldämpfer:</source>
            <translation>) · cylindrical silencer:</translation>
        </message>
        <message>
            <source>● / fett: Pareto-optimal (kein anderer Kandidat ist zugleich kürzer, verlustärmer und kleiner) · orange:</source>
            <translation>● / bold: Pareto-optimal (no other candidate is shorter, lower in pressure loss and smaller at once) · orange:</translation>
        </message>
        <message>
            <source>aus</source>
            <translation>from</translation>
        </message>
        <message>
            <source>geschätzt aus</source>
            <translation>estimated from</translation>
        </message>
        <message>
            <source>Die Liste kann nicht exportiert werden: Das Programm silencer-cli, das sie schreibt, liegt nicht neben diesem Programm (%1).</source>
            <translation>The list cannot be exported: the program silencer-cli, which writes it, is not beside this program (%1).</translation>
        </message>
        <message>
            <source>Die Liste kann nicht exportiert werden: Die Zwischendatei in %1 kann nicht geschrieben werden (%2).</source>
            <translation>The list cannot be exported: the temporary file in %1 cannot be written (%2).</translation>
        </message>
        <message>
            <source>Sicherheitszuschlag auf jede Anforderung: die geforderte Einfügungsdämpfung und den Zielwert hinter dem Schalldämpfer</source>
            <translation>Safety allowance on every requirement: the required insertion loss and the target value downstream of the silencer</translation>
        </message>
        <message>
            <source>L_pA im Raum</source>
            <translation>L_pA in the room</translation>
        </message>
        <message>
            <source>Höchster A-bewerteter Schalldruckpegel am Ort des Hörers</source>
            <translation>Highest A-weighted sound pressure level at the listener</translation>
        </message>
        <message>
            <source>Abmessungen (leer: keine Grenze)</source>
            <translation>Dimensions (empty: no limit)</translation>
        </message>
        <message>
            <source>Auch zwei Schalldämpfer gleichen Querschnitts hintereinander vorschlagen; ohne dieses Häkchen nur dann, wenn kein einzelner die Anforderung erfüllt</source>
            <translation>Also propose two silencers of the same cross-section in series; without this tick only when no single one meets the requirement</translation>
        </message>
        <message>
            <source>Schalldämpfer in &amp;Reihe</source>
            <translation>Silencers in &amp;series</translation>
        </message>
        <message>
            <source>Plausibilitätsgrenzen</source>
            <translation>Plausibility limits</translation>
        </message>
        <message>
            <source>Plausibilitätsgrenzen (leer: keine):</source>
            <translation>Plausibility limits (empty: none):</translation>
        </message>
        <message>
            <source>max. Druckverlust</source>
            <translation>max. pressure loss</translation>
        </message>
        <message>
            <source>max. Eintrittsgeschwindigkeit</source>
            <translation>max. inlet velocity</translation>
        </message>
        <message>
            <source>max. Spaltgeschwindigkeit</source>
            <translation>max. gap velocity</translation>
        </message>
        <message>
            <source>Höchster Druckverlust des Schalldämpfers; leer: keine Grenze</source>
            <translation>Highest pressure loss of the silencer; empty: no limit</translation>
        </message>
        <message>
            <source>Höchste Eintrittsgeschwindigkeit; leer: keine Grenze</source>
            <translation>Highest inlet velocity; empty: no limit</translation>
        </message>
        <message>
            <source>Höchste Spaltgeschwindigkeit der Kulissenschalldämpfer; leer: keine Grenze</source>
            <translation>Highest gap velocity of the splitter silencers; empty: no limit</translation>
        </message>
        <message>
            <source>● / fett: Pareto-optimal (kein anderer Kandidat ist zugleich kürzer, verlustärmer und kleiner) · orange: Eigengeräusch weniger als 10 dB unter dem gedämpften Ventilatorgeräusch (Eigengeräusch geschätzt) · Eigengeräusch des Rohrschalldämpfers geschätzt als Strömungsrauschen des freien Querschnitts (VDI 2081) · Reihenfolge: zuerst die Pareto-Kandidaten, dann nach Platzbedarf (Querschnitt × Länge), dann nach Druckverlust</source>
            <translation>● / bold: Pareto-optimal (no other candidate is shorter, lower in pressure loss and smaller at once) · orange: self-noise less than 10 dB below the attenuated fan noise (self-noise estimated) · self-noise of the cylindrical silencer estimated as flow noise of the free cross-section (VDI 2081) · order: the Pareto candidates first, then by the space taken (cross-section × length), then by pressure loss</translation>
        </message>
        <message>
            <source>Eigengeräusch des Rohrschalldämpfers geschätzt als Strömungsrauschen des freien Querschnitts (VDI 2081)</source>
            <translation>Self-noise of the cylindrical silencer estimated as flow noise of the free cross-section (VDI 2081)</translation>
        </message>
        <message>
            <source>Reihenfolge: zuerst die Pareto-Kandidaten, dann nach Platzbedarf (Querschnitt × Länge), dann nach Druckverlust</source>
            <translation>Order: the Pareto candidates first, then by the space taken (cross-section × length), then by pressure loss</translation>
        </message>
        <message>
            <source>2 × / +: zwei Schalldämpfer hintereinander (Einfügungsdämpfung addiert, höchstens 50 dB je Oktavband; Druckverluste addiert; Eigengeräusch des zweiten)</source>
            <translation>2 × / +: two silencers in series (insertion loss added, at most 50 dB per octave band; pressure losses added; self-noise of the second)</translation>
        </message>
        <message>
            <source>und %1 Reihen aus zwei</source>
            <translation>and %1 series of two</translation>
        </message>
        <message>
            <source>(keiner allein genügt: zwei in Reihe mitgesucht)</source>
            <translation>(none suffices alone: two in series searched as well)</translation>
        </message>
        <message>
            <source>%1 Kandidaten mit Luft schneller als 100 m/s liegen außerhalb des Rechenmodells (nicht gezeigt).</source>
            <translation>%1 candidates with air faster than 100 m/s lie outside the calculation model (not shown).</translation>
        </message>
        <message>
            <source>Kein Schalldämpfer des Katalogs liegt innerhalb der Grenzen und der gewählten Bauarten.</source>
            <translation>No silencer of the catalogue lies within the limits and the chosen types.</translation>
        </message>
        <message>
            <source>Zwei in Reihe: das Hauptfenster zeigt den ersten, %1; dahinter folgt %2.</source>
            <translation>Two in series: the main window shows the first, %1; %2 follows behind it.</translation>
        </message>
        <message>
            <source>Warum keiner passt:</source>
            <translation>Why none fits:</translation>
        </message>
        <message>
            <source>Ein Schalldämpfer allein:</source>
            <translation>One silencer alone:</translation>
        </message>
        <message>
            <source>Auch zwei hintereinander:</source>
            <translation>Two in series as well:</translation>
        </message>
        <message>
            <source>Einfügungsdämpfung bei %1: höchstens %2 dB erreicht, es fehlen %3 dB.</source>
            <translation>Insertion loss at %1: at most %2 dB reached, %3 dB missing.</translation>
        </message>
        <message>
            <source>Zulässiger Pegel bei %1: bestenfalls %2 dB hinter dem Schalldämpfer, %3 dB zu viel.</source>
            <translation>Permissible level at %1: at best %2 dB downstream of the silencer, %3 dB too much.</translation>
        </message>
        <message>
            <source>NR %1 bei %2: bestenfalls %3 dB im Raum, %4 dB über der Kurve.</source>
            <translation>NR %1 at %2: at best %3 dB in the room, %4 dB above the curve.</translation>
        </message>
        <message>
            <source>L_WA hinter dem Schalldämpfer: bestenfalls %1 dB(A), %2 dB zu viel.</source>
            <translation>L_WA downstream of the silencer: at best %1 dB(A), %2 dB too much.</translation>
        </message>
        <message>
            <source>L_pA im Raum: bestenfalls %1 dB(A), %2 dB zu viel.</source>
            <translation>L_pA in the room: at best %1 dB(A), %2 dB too much.</translation>
        </message>
        <message>
            <source>Jede Anforderung für sich erfüllt ein Kandidat, aber keiner alle zugleich.</source>
            <translation>Each requirement on its own is met by some candidate, but none meets all of them at once.</translation>
        </message>
        <message>
            <source>knapp verfehlt: %1 (%2, Reserve %3 NR-Punkte)</source>
            <translation>narrowly missed: %1 (%2, margin %3 NR points)</translation>
        </message>
        <message>
            <source>knapp verfehlt: %1 (%2, Reserve %3 dB)</source>
            <translation>narrowly missed: %1 (%2, margin %3 dB)</translation>
        </message>
        <message>
            <source>Grenze %1: hält %2 Kandidaten ab, davon %3, die die Anforderung sonst erfüllten.</source>
            <translation>Limit %1: keeps out %2 candidates, %3 of which would otherwise meet the requirement.</translation>
        </message>
        <message>
            <source>Grenze %1: hält %2 Kandidaten ab.</source>
            <translation>Limit %1: keeps out %2 candidates.</translation>
        </message>
        <message>
            <source>Druckverlust</source>
            <translation>pressure loss</translation>
        </message>
        <message>
            <source>Eintrittsgeschwindigkeit</source>
            <translation>inlet velocity</translation>
        </message>
        <message>
            <source>Spaltgeschwindigkeit</source>
            <translation>gap velocity</translation>
        </message>
        <message>
            <source>Abmessungen</source>
            <translation>dimensions</translation>
        </message>
        <message>
            <source>Luftgeschwindigkeit über 100 m/s (außerhalb des Rechenmodells)</source>
            <translation>air velocity above 100 m/s (outside the calculation model)</translation>
        </message>
        <message>
            <source>(geschätzt)</source>
            <translation>(estimated)</translation>
        </message>
        <message>
            <source>NR-Punkte</source>
            <translation>NR points</translation>
        </message>
        <message>
            <source>(zulässig NR</source>
            <translation>(permissible NR</translation>
        </message>
        <message>
            <source>, Reserve</source>
            <translation>, margin</translation>
        </message>
        <message>
            <source>NR-Punkte)</source>
            <translation>NR points)</translation>
        </message>
        <message>
            <source>dB(A) (zulässig</source>
            <translation>dB(A) (permissible</translation>
        </message>
        <message>
            <source>Überschuss</source>
            <translation>Margin</translation>
        </message>
        <message>
            <source>LpA im Raum [dB(A)]</source>
            <translation>LpA in the room [dB(A)]</translation>
        </message>
        <message>
            <source>Reserve zur zulässigen NR-Kurve in ganzen NR-Punkten</source>
            <translation>Margin to the permissible NR curve in whole NR points</translation>
        </message>
        <message>
            <source>Kleinster Überschuss über die Anforderungen (Reserve eingerechnet): in dB, gegen die NR-Kurve in ganzen NR-Punkten</source>
            <translation>Smallest margin over the requirements (reserve included): in dB, against the NR curve in whole NR points</translation>
        </message>
        <message>
            <source>Die niedrigste ganze NR-Kurve, die kein Oktavband im Raum überschreitet</source>
            <translation>The lowest whole NR curve that no octave band in the room exceeds</translation>
        </message>
        <message>
            <source>A-bewerteter Schalldruckpegel am Ort des Hörers</source>
            <translation>A-weighted sound pressure level at the listener</translation>
        </message>
        <message>
            <source>Eigengeräusch des Schalldämpfers (A-bewertet); beim Rohrschalldämpfer geschätzt</source>
            <translation>Self-noise of the silencer (A-weighted); estimated for the cylindrical silencer</translation>
        </message>
        <message>
            <source>Positionen %1 bis %2 hinzugefügt.</source>
            <translation>Positions %1 to %2 added.</translation>
        </message>
        <message>
            <source>Positionen hinzufügen</source>
            <translation>Add positions</translation>
        </message>
        <message>
            <source>Sollen alle gespeicherten Einstellungen (Sprache, Druckauswahl, Energieannahmen und Plausibilitätsgrenzen der Auslegung, Fenstergröße und -position, zuletzt geöffnete Projekte und Dateiordner) auf die Vorgaben zurückgesetzt werden?</source>
            <translation>Reset all saved settings (language, print options, energy assumptions and plausibility limits of the selection, window size and position, recently opened projects and file folders) to their defaults?</translation>
        </message>
        <message>
            <source>Für eine Anforderung im Raum (NR oder L_pA) fehlen die Angaben zum Raum (Abstand, Q, R).</source>
            <translation>A requirement in the room (NR or L_pA) needs the room data (distance, Q, R).</translation>
        </message>
        <message>
            <source>Hz muss zwischen</source>
            <translation>Hz must lie between</translation>
        </message>
        <message>
            <source>Hz muss zwischen -</source>
            <translation>Hz must lie between -</translation>
        </message>
        <message>
            <source>kHz muss zwischen</source>
            <translation>kHz must lie between</translation>
        </message>
        <message>
            <source>kHz muss zwischen -</source>
            <translation>kHz must lie between -</translation>
        </message>
        <message>
            <source>dB liegen (sie darf nicht negativ sein).</source>
            <translation>dB (it must not be negative).</translation>
        </message>
        <message>
            <source>dB liegen.</source>
            <translation>dB.</translation>
        </message>
        <message>
            <source>Der zulässige A-Schallleistungspegel muss zwischen -50 und 200 dB(A) liegen.</source>
            <translation>The permissible A-weighted sound power level must lie between -50 and 200 dB(A).</translation>
        </message>
        <message>
            <source>Die zulässige NR-Kurve muss zwischen 0 und 200 liegen (sie darf nicht negativ sein).</source>
            <translation>The permissible NR curve must lie between 0 and 200 (it must not be negative).</translation>
        </message>
        <message>
            <source>Der zulässige A-Schalldruckpegel im Raum muss zwischen -50 und 200 dB(A) liegen.</source>
            <translation>The permissible A-weighted sound pressure level in the room must lie between -50 and 200 dB(A).</translation>
        </message>
        <message>
            <source>Meldung</source>
            <translation>Message</translation>
        </message>
        <message>
            <source>Datenblatt.pdf</source>
            <translation>Datasheet.pdf</translation>
        </message>
        <message>
            <source>„%1“ ist die Datei des offenen Projekts. Sie wird nicht überschrieben; bitte einen anderen Dateinamen wählen.</source>
            <translation>“%1” is the file of the open project. It is not overwritten; please choose another file name.</translation>
        </message>
        <message>
            <source>Die Datei „%1“ wurde geändert, seit dieses Fenster sie geöffnet oder zuletzt gespeichert hat (von einem anderen Programm oder in einem zweiten Fenster).</source>
            <translation>The file “%1” has changed since this window opened or last saved it (by another program or in a second window).</translation>
        </message>
        <message>
            <source>Die Datei „%1“ ist seit der Sicherung der wiederhergestellten Änderungen möglicherweise geändert worden.</source>
            <translation>The file “%1” may have changed since the recovered changes were backed up.</translation>
        </message>
        <message>
            <source>Beim Überschreiben gehen die Änderungen in der Datei verloren. „Speichern unter…“ lässt beide bestehen.</source>
            <translation>Overwriting loses the changes in the file. “Save as…” keeps both.</translation>
        </message>
        <message>
            <source>Das Projekt war noch in keiner Datei gespeichert.</source>
            <translation>The project had not been saved to a file yet.</translation>
        </message>
        <message>
            <source>Sie gehören zur Datei „%1“, die nicht diesem Benutzer gehört; beim Speichern wird nach einem neuen Namen gefragt.</source>
            <translation>They belong to the file “%1”, which does not belong to this user; saving will ask for a new name.</translation>
        </message>
        <message>
            <source>Sie gehören zur Datei „%1“.</source>
            <translation>They belong to the file “%1”.</translation>
        </message>
        <message>
            <source>Das Programm wurde zuletzt nicht ordnungsgemäß beendet. Ungesicherte Änderungen am Projekt „%1“ (%2 Positionen) sind vom %3 gesichert.</source>
            <translation>The program did not close properly last time. Unsaved changes to the project “%1” (%2 positions) were backed up on %3.</translation>
        </message>
        <message>
            <source>Ü&amp;berschreiben</source>
            <translation>O&amp;verwrite</translation>
        </message>
        <message>
            <source>PDF wird geschrieben…</source>
            <translation>Writing the PDF…</translation>
        </message>
        <message>
            <source>Das Projekt wird gedruckt…</source>
            <translation>Printing the project…</translation>
        </message>
        <message>
            <source>Die Datei wird gespeichert…</source>
            <translation>Saving the file…</translation>
        </message>
        <message>
            <source>Seite %1 von %2</source>
            <translation>Page %1 of %2</translation>
        </message>
        <message>
            <source>Die PDF-Datei „%1“ wird noch geschrieben.</source>
            <translation>The PDF file “%1” is still being written.</translation>
        </message>
        <message>
            <source>Das Projekt wird noch gedruckt.</source>
            <translation>The project is still being printed.</translation>
        </message>
        <message>
            <source>Soll die Ausgabe abgebrochen und das Fenster geschlossen werden?</source>
            <translation>Cancel the output and close the window?</translation>
        </message>
        <message>
            <source>Ü&amp;bernehmen</source>
            <translation>&amp;Apply</translation>
        </message>
        <message>
            <source>Als &amp;Position übernehmen</source>
            <translation>Add as &amp;position</translation>
        </message>
        <message>
            <source>Drucker &amp;einrichten</source>
            <translation>Printer s&amp;etup</translation>
        </message>
        <message>
            <source>Druck&amp;auswahl</source>
            <translation>Print &amp;options</translation>
        </message>
        <message>
            <source>&amp;Drucken</source>
            <translation>&amp;Print</translation>
        </message>
        <message>
            <source>Druck&amp;vorschau</source>
            <translation>Print pre&amp;view</translation>
        </message>
        <message>
            <source>Als PDF &amp;speichern…</source>
            <translation>&amp;Save as PDF…</translation>
        </message>
        <message>
            <source>Einstellungen &amp;zurücksetzen</source>
            <translation>&amp;Reset settings</translation>
        </message>
        <message>
            <source>&amp;Beenden</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>&amp;Berechnungen</source>
            <translation>C&amp;alculations</translation>
        </message>
        <message>
            <source>&amp;Kulissenpreis</source>
            <translation>Splitter &amp;price</translation>
        </message>
        <message>
            <source>&amp;Pegeladdition</source>
            <translation>&amp;Level addition</translation>
        </message>
        <message>
            <source>&amp;Internet</source>
            <translation>&amp;Internet</translation>
        </message>
        <message>
            <source>INF&amp;O</source>
            <translation>INF&amp;O</translation>
        </message>
        <message>
            <source>Diese Größe führen die Auswahllisten des Hauptfensters nicht.</source>
            <translation>The main window's lists do not hold this size.</translation>
        </message>
        <message>
            <source>In „%1“ wird gerade das PDF des Projekts geschrieben. Dort wird nichts anderes gespeichert; bitte einen anderen Dateinamen wählen oder warten, bis das PDF fertig ist.</source>
            <translation>The project's PDF is being written to “%1”. Nothing else is saved there; please choose another file name or wait until the PDF is done.</translation>
        </message>
        <message>
            <source>Die Liste kann nicht exportiert werden: silencer-cli startet nicht (%1).</source>
            <translation>The list cannot be exported: silencer-cli does not start (%1).</translation>
        </message>
        <message>
            <source>Die Liste wurde nicht exportiert: silencer-cli hat nach %1 Minuten nicht geendet.</source>
            <translation>The list was not exported: silencer-cli had not ended after %1 minutes.</translation>
        </message>
    </context>
</TS>
