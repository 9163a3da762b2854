// Every text the demonstration shows, as Texts of code page 437: a row
// break (0Ah) takes the next line to the next row at the starting column.
#pragma once

namespace demo {

// The title screen.
extern const char TitleLine[];

// The introduction.
extern const char GeneratorText[];
extern const char HintText[];
extern const char EmptyScreenText[];

// The status box and its scenes.
extern const char CursorText[];
extern const char MouseText[];
extern const char KeysText[];
extern const char StatusTitle[];
extern const char ArrowIcon[];
extern const char SelectionIcon[];
extern const char MarkBlockIcon[];
extern const char StatusBoxText[];
extern const char PointerLine[];
extern const char MoveBoxText[];
extern const char CursorLabel[];
extern const char MenuLabel[];
extern const char SelectionLabel[];
extern const char MarkBlockLabel[];
extern const char SymbolsText[];
extern const char GroupICaption[];
extern const char GroupIICaption[];
extern const char GroupIIICaption[];

// The block operations.
extern const char MarkingCaption[];
extern const char BoxTypesCaption[];
extern const char ColorCaption[];
extern const char ShadowCaption[];
extern const char MovingCaption[];
extern const char CopyingCaption[];

// The showcase, the generated code and the closing screen.
extern const char DesignCaption[];
extern const char GenerateCaption[];
extern const char MenuTitle[];
extern const char MenuOptions[];
extern const char MenuKeys[];
extern const char FromThisCaption[];
extern const char FormLabels[];
extern const char OrThisCaption[];
extern const char ToThisCaption[];
extern const char OrThisCodeCaption[];
extern const char MenuListing[];
extern const char FormListing[];
extern const char SummaryText[];
extern const char PromptText[];
extern const char Credits[];

}  // namespace demo
