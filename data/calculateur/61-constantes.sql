-- The user constants of the calculator (kind 61). Columns in the order of the row's field exchange.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Valeur] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (61, 1);
