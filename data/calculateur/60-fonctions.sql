-- The user functions of the calculator (kind 60). Columns in the order of the row's field exchange.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Type] TEXT NOT NULL DEFAULT '',
    [Action] SMALLINT NOT NULL DEFAULT 0,
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Syntaxe] TEXT NOT NULL DEFAULT '',
    [Description] TEXT NOT NULL DEFAULT '',
    [Aide] TEXT NOT NULL DEFAULT '',
    [Appel] TEXT NOT NULL DEFAULT '',
    [Definition] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (60, 1);
